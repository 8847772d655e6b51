#include "app/startup_dialogues.h"

#include "app/radio_models.h"
#include "console/numbers.h"
#include "console/text.h"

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

void show_model_list(Console& console) {
  console.centred_line("WHAT KIND OF RADIO DO YOU HAVE?");
  console.write_line();
  console.write_line("1.  IC-R71A             9.  IC-751");
  console.write_line("2.  IC-271 A/H         10.  IC-761");
  console.write_line("3.  IC-275 A/H         11.  IC-765");
  console.write_line("4.  IC-375 A           12.  IC-970");
  console.write_line("5.  IC-471 A/H         13.  1271 A/H");
  console.write_line("6.  IC-475 A/H         14.  IC-R7000");
  console.write_line("7.  IC-575 A/H         15.  IC-R9000");
  console.write_line("8.  IC-735             16.  SPECIAL");
  console.write_line();
  console.write_line("LATE RADIOS...");
  console.write_line("17. IC-706");
  console.write_line();
  console.write_line("SELECT A NUMBER");
}

}  // namespace

bool radio_model_menu(Console& console, civ::RadioProfile& radio) {
  for (;;) {
    show_model_list(console);
    std::string answer = console.input_text("");
    if (answer.empty()) return false;
    int number = console::to_whole_number(console::text_to_number(answer)).value_or(0);
    if (const RadioModel* model = find_model(number)) {
      radio.model_number = model->number;
      radio.model_name = model->model_name;
      radio.address = model->address;
      radio.channel_count = model->channel_count;
      radio.default_data_file_name = model->default_data_file_name;
      return true;
    }
    if (number != kSpecialModelNumber) continue;
    console.write_line();
    console.write_line("IF YOU WANT A SPECIAL RADIO ADDRESS PLEASE ENTER IT NOW.");
    console.write_line("USE DECIMAL NUMBERS, LIKE '32' (DECIMAL)  (NOTE: = 20 HEX) FOR IC-475");
    int address = console.input_number("");
    if (address <= 0 || address > 255) continue;  // does not fit the one-byte address
    // The controller's own address and the frame bytes can never be answered by a radio.
    if (address == civ::kController || address == civ::kEndOfMessage || address == civ::kPreamble) {
      continue;
    }
    radio.model_number = kSpecialModelNumber;
    radio.model_name = "SPECIAL";
    radio.address = static_cast<std::uint8_t>(address);
    radio.default_data_file_name = kSpecialDataFileName;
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
    if (choice == 0) choice = 4;
    if (choice >= 1 && choice <= 4) {
      link.port_number = choice <= 2 ? 1 : 2;
      link.speed = choice % 2 == 1 ? 1200 : 9600;
      return;
    }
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
  double value = console::text_to_number(console.input_text(""));
  if (value != 0.0) {
    // A negative delay is taken as 0; one beyond the 16-bit range keeps the delay as it was.
    if (auto delay = console::to_whole_number(value)) link.pacing_delay = *delay < 0 ? 0 : *delay;
  }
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
  double number = console::text_to_number(answer);
  int pick = console::to_whole_number(number).value_or(0);
  DataFileName result;
  if (number > 0 && number <= choices.count() && pick >= 1) {
    name = console::trim_left(choices.names[static_cast<std::size_t>(pick - 1)]);
    // A listed file already ends in ".DAT" in some case; its name stays exactly as it stands on
    // disk, so that lower.dat is not taken for another file LOWER.DAT, nor a.b.DAT for a.DAT.
    std::string ending = name.size() >= 4 ? console::capitals(name.substr(name.size() - 4)) : "";
    if (ending == ".DAT") {
      result.name = name;
      result.too_long = name.size() > 12;
      return result;
    }
  } else {
    name = console::trim(console::capitals(answer));
  }
  result.name = name.empty() ? current_name : name;
  std::size_t point = result.name.find('.');
  if (point != std::string::npos) result.name.erase(point);
  result.name += ".DAT";
  result.too_long = result.name.size() > 12;
  return result;
}

}  // namespace app
