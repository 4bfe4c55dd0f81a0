// Kalvemir - the text a CLI command reads: FILE, or standard input without one.
#include "cli/input_text.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace kalvemir::cli {

bool ReadInputText(const std::optional<std::string>& file, std::istream& in, std::string& text, std::ostream& err) {
  std::ostringstream buffer;
  if (!file) {
    buffer << in.rdbuf();
  } else {
    // A directory opens like a file here and then reads as nothing at all, which would
    // look like an empty clipboard.
    std::error_code ec;
    if (std::filesystem::is_directory(*file, ec)) {
      err << "kalvemir-cli: cannot read " << *file << ": it is a directory\n";
      return false;
    }
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) {
      err << "kalvemir-cli: cannot read " << *file << "\n";
      return false;
    }
    buffer << stream.rdbuf();
    if (stream.bad()) {
      err << "kalvemir-cli: cannot read " << *file << "\n";
      return false;
    }
  }
  text = buffer.str();
  return true;
}

}  // namespace kalvemir::cli
