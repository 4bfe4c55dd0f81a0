// Kalvemir - the text a CLI command reads: FILE, or standard input without one.
#include "cli/input_text.h"

#include <fstream>
#include <sstream>

namespace kalvemir::cli {

bool ReadInputText(const std::optional<std::string>& file, std::istream& in, std::string& text, std::ostream& err) {
  std::ostringstream buffer;
  if (!file) {
    buffer << in.rdbuf();
  } else {
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) {
      err << "kalvemir-cli: cannot read " << *file << "\n";
      return false;
    }
    buffer << stream.rdbuf();
  }
  text = buffer.str();
  return true;
}

}  // namespace kalvemir::cli
