/*
 * Runs the start-up questions on a Console: the banner, the radio model menu, the serial port and
 * pacing delay prompts, and the data file prompt. The model menu fills a RadioProfile from the civ
 * model table or from typed values. The port and delay prompts fill LinkSettings.
 * resolve_data_file_name turns the file answer into a name ending in ".DAT". The model and port
 * menus repeat until an answer is accepted, and only the model menu can be declined.
 */
#include "app/startup_dialogues.h"

#include "civ/radio_models.h"
#include "text/numbers.h"
#include "text/text.h"

namespace app {

using console::Console;

void show_banner(Console& console) {
  console.clear_screen();
  console.centred_line(kRevision);
  console.centred_line("WRITTEN FOR RADIO AMATEURS BY THE TARNWELL DEVELOPERS");
  console.centred_line("VARIOUS UTILITIES FOR ICOM RADIO COMPUTER CONTROL.");
  console.centred_line("RADIO INTERFACE MAY BE SET FOR PASSIVE, NOT TRANSCEIVE, MODE FOR");
  console.centred_line("BETTER PERFORMANCE.  TRANSCEIVE MODE CAN SOMETIMES CONFUSE THE CI-V.");
}

namespace {

// The first entries stand in two columns of this many rows; the later ones follow under their
// own heading, one a line.
constexpr int kColumnRows = 8;
// Each left-column line is padded to this width so that the right-column entries line up.
constexpr int kLeftColumnWidth = 23;

std::string_view menu_label(int number) {
  if (number == civ::kSpecialModelNumber) return civ::kSpecialModelLabel;
  const civ::RadioModel* model = civ::find_model(number);
  // A number with no table entry gets an empty label, so the menu still shows the number.
  return model != nullptr ? model->label : std::string_view{};
}

// "1.  IC-R71A" in the left column; " 9.  IC-751" with the number right-aligned in the right one;
// "17. IC-706" under the late radios.
std::string left_entry(int number) {
  std::string entry = std::to_string(number) + ".";
  // Pads "1." to "1.  " and "17." to "17. ", so labels start in the same column for one- and
  // two-digit numbers.
  entry.resize(4, ' ');
  return entry + std::string(menu_label(number));
}

std::string right_entry(int number) {
  std::string entry = std::to_string(number) + ".  " + std::string(menu_label(number));
  // Only 9 gets the extra blank in the right column, which holds 9 to 16.
  return number < 10 ? " " + entry : entry;
}

void show_model_list(Console& console) {
  console.centred_line("WHAT KIND OF RADIO DO YOU HAVE?");
  console.write_line();
  // Row r pairs menu numbers r and r+8, so the two columns show 1 to 16.
  for (int row = 1; row <= kColumnRows; ++row) {
    std::string line = left_entry(row);
    line.resize(kLeftColumnWidth, ' ');
    console.write_line(line + right_entry(row + kColumnRows));
  }
  console.write_line();
  console.write_line("LATE RADIOS...");
  for (const civ::RadioModel& model : civ::radio_models()) {
    // Only entries above 16 go under the late radios, since the columns already hold 1 to 16.
    if (model.number > 2 * kColumnRows) console.write_line(left_entry(model.number));
  }
  console.write_line();
  console.write_line("SELECT A NUMBER");
}

}  // namespace

bool radio_model_menu(Console& console, civ::RadioProfile& radio) {
  for (;;) {
    show_model_list(console);
    std::string answer = console.input_text("");
    if (answer.empty()) return false;
    // An answer with no whole-number form falls back to 0.
    int number = text::to_whole_number(text::text_to_number(answer)).value_or(0);
    if (const civ::RadioModel* model = civ::find_model(number)) {
      radio.model_number = model->number;
      radio.model_name = model->model_name;
      radio.address = model->address;
      radio.channel_count = model->last_channel;
      radio.default_data_file_name = model->default_data_file_name;
      return true;
    }
    // Any other number with no table entry shows the menu again.
    if (number != civ::kSpecialModelNumber) continue;
    console.write_line();
    console.write_line("IF YOU WANT A SPECIAL RADIO ADDRESS PLEASE ENTER IT NOW.");
    console.write_line("USE DECIMAL NUMBERS, LIKE '32' (DECIMAL)  (NOTE: = 20 HEX) FOR IC-475");
    int address = console.input_number("");
    if (address <= 0 || address > 255) continue;  // does not fit the one-byte address
    // The controller's own address and the frame bytes can never be answered by a radio.
    if (address == civ::kController || address == civ::kEndOfMessage || address == civ::kPreamble) {
      continue;
    }
    radio.model_number = civ::kSpecialModelNumber;
    radio.model_name = civ::kSpecialModelLabel;
    radio.address = static_cast<std::uint8_t>(address);
    radio.default_data_file_name = civ::kSpecialDataFileName;
    console.write_line();
    console.write_line("ENTER THE NUMBER OF MEMORY CHANNELS IN YOUR RADIO");
    radio.channel_count = console.input_number("");
    return true;
  }
}

void serial_port_menu(Console& console, civ::LinkSettings& link) {
  for (;;) {
    console.write_line();
    console.centred_line("SELECT A NUMBER FOR YOUR CI-V INTERFACE");
    console.write_line();
    console.write_line("1.  COM1 1200 BAUD");
    console.write_line("2.  COM1 9600 BAUD");
    console.write_line("3.  COM2 1200 BAUD");
    console.write_line("4.  COM2 9600 BAUD (DEFAULT, HIT 'ENTER')");
    int choice = console.input_number("");
    // A 0, which the menu offers as hitting Enter, selects choice 4.
    if (choice == 0) choice = 4;
    if (choice >= 1 && choice <= 4) {
      // Choices 1 and 2 are COM1, and odd choices are 1200 baud; for example, 3 gives COM2 at
      // 1200.
      link.port_number = choice <= 2 ? 1 : 2;
      link.speed = choice % 2 == 1 ? 1200 : 9600;
      return;
    }
    // Any number outside 1 to 4 clears the screen and asks again.
    console.clear_screen_guarded();
  }
}

void pacing_delay_dialogue(Console& console, civ::LinkSettings& link) {
  console.write_line();
  console.write_line("YOU MAY HAVE A SLOW COMPUTER OR INTERFACE.  YOU MAY CHANGE THE PROGRAM");
  console.write_line("DELAYS TO IMPROVE THE PERFORMANCE OR RELIABILITY OF THE SYSTEM.");
  console.write_run_on("THE DELAY TO THE COMMUNICATIONS LINE IS NOW ");
  console.write_number(link.pacing_delay);
  console.write_run_on(
      "ENTER A NUMBER FROM 1 TO 10 (1 IS FAST, 10 IS SLOW), OR 'RETURN' TO BYPASS");
  double value = text::text_to_number(console.input_text(""));
  // A value of 0 keeps the current delay.
  if (value != 0.0) {
    // A negative delay is taken as 0; one beyond the 16-bit range keeps the delay as it was.
    if (auto delay = text::to_whole_number(value)) link.pacing_delay = *delay < 0 ? 0 : *delay;
  }
  // The settle wait follows the delay whether or not it changed.
  link.receive_settle_wait = link.pacing_delay;
}

std::string ask_data_file_name(Console& console, const std::string& current_name) {
  console.write_line("DEFAULT FILE IS " + current_name);
  console.write_run_on("INPUT A NUMBER, A NEW NAME, OR HIT 'RETURN' TO USE THE DEFAULT.  ");
  return console.input_text("");
}

DataFileName resolve_data_file_name(std::string_view answer, const std::string& current_name,
                                    const channels::FileChoiceList& choices) {
  std::string name;
  double number = text::text_to_number(answer);
  int pick = text::to_whole_number(number).value_or(0);
  DataFileName result;
  // Both the raw number and its whole-number form must fall in the list. Otherwise the answer is
  // taken as a name: "9" with three listed files gives "9.DAT".
  if (number > 0 && number <= choices.count() && pick >= 1) {
    name = text::trim_left(choices.names[static_cast<std::size_t>(pick - 1)]);
    // A listed file already ends in ".DAT" in some case; its name stays exactly as it stands on
    // disk, so that lower.dat is not taken for another file LOWER.DAT, nor a.b.DAT for a.DAT.
    std::string ending = name.size() >= 4 ? text::capitals(name.substr(name.size() - 4)) : "";
    if (ending == ".DAT") {
      result.name = name;
      result.too_long = name.size() > 12;
      return result;
    }
  } else {
    name = text::trim(text::capitals(answer));
  }
  result.name = name.empty() ? current_name : name;
  // Everything from the first point on is replaced: "NEW.TXT" gives "NEW.DAT". An empty answer
  // reuses the current name, so "RADIO.DAT" stays "RADIO.DAT".
  std::size_t point = result.name.find('.');
  if (point != std::string::npos) result.name.erase(point);
  result.name += ".DAT";
  // For example, "LONGNAME1.DAT" has 13 characters and is marked too long.
  result.too_long = result.name.size() > 12;
  return result;
}

}  // namespace app
