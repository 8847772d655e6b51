// Fuzz target: the server's command reader and the answers it leads to, fed arbitrary bytes in
// arbitrary pieces, as a client on the network may send them.
//
// Principle of operation: the first byte sets the size of the pieces the rest arrives in.  Every
// command the reader gives is a row of the protocol's table with as many arguments as the row
// takes, each argument printable text of bounded length; the reader never holds more than a
// bounded number of bytes; and each command's answer (through the handler, on a radio table row,
// with every request answered as the radio would) is one or more whole lines.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_require.h"
#include "serve/command_handler.h"
#include "serve/command_reader.h"
#include "serve/reply_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::size_t piece = provider.ConsumeIntegralInRange<std::size_t>(1, 64);
  const std::string input = provider.ConsumeRemainingBytesAsString();
  const civ::RadioModel* model = civ::find_model_by_name("IC-706");
  serve::ServedState state;
  serve::CommandHandler handler({model, serve::PttKeying::kRts, false}, state);
  serve::CommandReader reader;
  for (std::size_t at = 0; at < input.size(); at += piece) {
    reader.add(std::string_view(input).substr(at, piece));
    while (std::optional<serve::ReadCommand> read = reader.next()) {
      if (read->kind == serve::ReadCommand::Kind::kCommand) {
        fuzz_checks::require(read->command != nullptr, "a command has its table row");
        fuzz_checks::require(
            read->arguments.size() == static_cast<std::size_t>(read->command->arguments),
            "a command has the arguments its row takes");
        for (const std::string& argument : read->arguments) {
          fuzz_checks::require(!argument.empty(), "an argument is never empty");
          fuzz_checks::require(
              read->command->rest_of_line || argument.size() <= serve::kLongestWord,
              "an argument is bounded");
        }
      }
      serve::CommandHandler::Step step = handler.start(1, *read);
      serve::Answer answer =
          step.answer ? *step.answer : handler.finish(1, *read, serve::RadioReply{});
      std::string text = serve::reply_text(*read, answer);
      fuzz_checks::require(!text.empty() && text.back() == '\n', "an answer is whole lines");
    }
    fuzz_checks::require(reader.held() <= serve::kLongestCommand,
                         "the reader holds a bounded amount");
  }
  return 0;
}
