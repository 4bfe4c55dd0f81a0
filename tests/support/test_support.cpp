// Kalvemir tests - shared helpers: sample files and text fixtures.
#include "support/test_support.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kalvemir::test {

// KALVEMIR_TEST_DATA_DIR is pasted in front as a prefix. Binary mode keeps CR LF line ends exactly
// as stored. A file that cannot be opened throws runtime_error with the full path instead of
// returning empty text.
std::string ReadDataFile(const std::string& relative_path) {
  const std::string path = std::string(KALVEMIR_TEST_DATA_DIR) + "/" + relative_path;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open test data " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ReadSample(const std::string& name) { return ReadDataFile("samples/" + name + ".txt"); }

// Every line, the last included, is followed by CR LF, so an empty list gives an empty string.
std::string ColumnText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace kalvemir::test
