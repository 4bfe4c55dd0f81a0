// Kalvemir - the text of the seven help pages, as a column of blocks per page.
#pragma once

#include <vector>

namespace kalvemir::ui {

enum class HelpPage { Introduction, Charts, Bootstrap, Function, Distribution, EVA, TimeSeries };
inline constexpr int kHelpPageCount = 7;

// The three formulas of the time-series page, painted rather than written.
enum class HelpFormula { Cusum, Pearson, Model };

struct HelpBlock {
  enum class Kind {
    Heading,    // underlined and blue, introduces the paragraphs below it
    Paragraph,  // a paragraph of text
    Point,      // an indented paragraph
    Formula,    // a painted formula, centred
  };
  Kind kind;
  const char* text;  // UTF-8; empty for a formula
  HelpFormula formula = HelpFormula::Cusum;
};

// The blocks of a page, top to bottom.
const std::vector<HelpBlock>& HelpBlocks(HelpPage page);

}  // namespace kalvemir::ui
