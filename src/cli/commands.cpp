// Kalvemir - the commands of kalvemir-cli and the help that lists them.
#include "cli/commands.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "cli/bootstrap_cli.h"
#include "cli/chart_cli.h"
#include "cli/distribution_command.h"
#include "cli/eva_cli.h"
#include "cli/explore_cli.h"
#include "cli/fit_cli.h"
#include "cli/rank_cli.h"
#include "cli/stats_cli.h"
#include "cli/timeseries_cli.h"
#include "distributions/catalogue.h"
#include "distributions/parameters.h"

namespace kalvemir::cli {
namespace {

// cdf, qf and pdf differ only in the verb they hand to RunDistributionCommand; none of them reads
// `in`, since every value they need comes from the arguments.
int RunCdf(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  return RunDistributionCommand("cdf", args, out, err);
}
int RunQf(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  return RunDistributionCommand("qf", args, out, err);
}
int RunPdf(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  return RunDistributionCommand("pdf", args, out, err);
}

// A new command: a row here, in the order the help should list it.
constexpr std::array kCommands = {
    CliCommand{"stats", "[FILE]",
               "Pastes the values and prints the descriptive statistics (the calculated\n"
               "column) and the histogram bins.",
               RunStatsCli},
    CliCommand{"fit",
               "DIST [--function cdf|qf] [--penalty cvm|ad|ks] [FILE]\n"
               "DIST [...] --exceedances|--intervals [--less-than] [--limit L] [FILE]\n"
               "DIST [...] --period-maxima P|--period-minima P [FILE]",
               "Pastes the values and fits DIST as its Distribution menu item does: by the\n"
               "CDF (the default) with the Cramer-von Mises (cvm, the default), Anderson-\n"
               "Darling (ad) or Kolmogorov-Smirnov (ks) penalty, or by the quantile function\n"
               "(qf, Cramer-von Mises only). With the options of eva, it fits the extremes\n"
               "when they replace the data. Prints the statistics, the fitted column, the\n"
               "parameters, the iterations, the penalty and the reliability.",
               RunFitCli},
    CliCommand{"rank", "[--function cdf|qf] [--penalty cvm|ad|ks] [FILE]",
               "Pastes the values and fits every distribution as its Distribution menu item\n"
               "does with the function and penalty chosen as for fit, then ranks the fits by\n"
               "ascending penalty (equal penalties in menu order), as \"Fit all and rank...\"\n"
               "does. The distributions the penalty or a negative mean rule out are listed as\n"
               "refused, fits that store no result as failed, both after the ranked ones.",
               RunRankCli},
    CliCommand{"eva",
               "--exceedances|--intervals [--less-than] [--limit L] [FILE]\n"
               "--period-maxima P|--period-minima P [FILE]",
               "Pastes the values and runs the extreme value analysis as the EVA frame does:\n"
               "the events beyond the limit (the automatic one without --limit; below it with\n"
               "--less-than) as exceedances or as intervals between them, or the maxima or\n"
               "minima of periods of P values; the extremes replace the data when the\n"
               "Highlight offers it. Prints the limit, the events, the extremes and the\n"
               "statistics of the replaced data.",
               RunEvaCli},
    CliCommand{"cdf", "DIST X P1 [P2 P3 P4]",
               "The cumulative distribution function of DIST at X, with the parameters in\n"
               "the order listed below.",
               RunCdf},
    CliCommand{"qf", "DIST F P1 [P2 P3 P4] [--mean M]",
               "The quantile function of DIST at the probability F. M is the data mean that\n"
               "starts the numerically inverted ones (normal, lognormal, gamma, chi-squared,\n"
               "Fisher, beta-I); 0 when absent.",
               RunQf},
    CliCommand{"pdf", "DIST X P1 [P2 P3 P4]", "The probability density of DIST at X.", RunPdf},
    CliCommand{"explore", "DIST P1 [P2 P3 P4]",
               "The key values the distribution explorer shows for DIST with the parameters\n"
               "P1 .. on display: the mean, standard deviation, skewness and kurtosis as\n"
               "their boxes show them (\"\" when empty). The parameters are the explorer's\n"
               "rows, in the order listed below, except that beta1 takes only its shapes\n"
               "Delta1 Delta2 (the explorer draws it on 0 to 1).",
               RunExploreCli},
    CliCommand{"chart",
               "KIND[,KIND...] [--output OUT.png|OUT.svg] [FILE]\n"
               "KIND[,KIND...] --fit DIST [--function cdf|qf] [--penalty cvm|ad|ks] [--output OUT]\n"
               "               [FILE]\n"
               "var-mean|centiles|kurt-skew [--fit DIST ...] [--trials T] [--confidence C]\n"
               "               [--seed S] [--output OUT] [FILE]",
               "Pastes the values, fits DIST as fit does when --fit is given, and draws the\n"
               "Chart menu's KIND: histogram, kernel, pdf (density); edf, cumulative-kernel,\n"
               "cdf (cumulative); pp; qq-data, qq-centiles (Q-Q); var-mean, centiles,\n"
               "kurt-skew (bootstrap, after a run as bootstrap makes it). Kinds given\n"
               "together share one canvas; pdf, cdf, pp and the Q-Q kinds need --fit. Writes\n"
               "the image to OUT and prints the messages (and for qq-data the point counts,\n"
               "for the bootstrap kinds the run's confidence column).",
               RunChartCli},
    CliCommand{"bootstrap", "[--trials T] [--confidence C] [--seed S] [FILE]",
               "Pastes the values and runs the bootstrap as its frame's Start does: T trials\n"
               "(50 when absent; 2 to 1000) at C % confidence (95; 1 to 99), T and C typed\n"
               "into their boxes (digits only). S seeds the random stream so that a run can\n"
               "be repeated; without it every run differs. Prints the twelve confidence\n"
               "half-widths with their amber flags, the trials and the seed.",
               RunBootstrapCli},
    CliCommand{"timeseries", "[FILE]",
               "Pastes the values and analyses them as a time series in their order: the\n"
               "autoregressive model's lags and coefficients, its noise and the share of the\n"
               "variance it explains.",
               RunTimeSeriesCli},
};

// Every usage line, error prefix and help heading below starts with this name.
constexpr std::string_view kProgram = "kalvemir-cli";

// Columns of text count characters, not bytes: UTF-8 continuation bytes take no room.
std::size_t Width(std::string_view text) {
  // A byte counts unless its top two bits are 10, the mark of a UTF-8 continuation byte: "é" is
  // the two bytes 0xC3 0xA9, of which only the first counts, so "Cramér" has width 6 though it is
  // 7 bytes long.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Pad(std::ostream& out, std::string_view text, std::size_t width) {
  out << text;
  // Text already as wide as `width`, or wider, gets no padding, so an overlong cell pushes the
  // next column right instead of being cut.
  for (std::size_t w = Width(text); w < width; ++w) out << ' ';
}

// Writes each '\n'-separated line of `text` behind `indent`: "a\nb" with indent "  " gives "  a\n
// b\n". A trailing '\n' adds no empty indented line, because the loop stops once the rest is
// empty.
void WriteIndented(std::ostream& out, std::string_view text, std::string_view indent) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    out << indent << text.substr(0, end) << '\n';
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// One row per catalogue entry in three columns: the menu caption, the stem, then the parameter
// names in the order the distribution commands take them.
void WriteDistributions(std::ostream& out) {
  // The first pass over the catalogue only measures the widest caption and stem, so that the
  // second pass can pad every row to the same columns.
  std::size_t caption_width = 0;
  std::size_t stem_width = 0;
  for (const DistributionInfo& info : Catalogue()) {
    caption_width = std::max(caption_width, Width(info.MenuCaption));
    stem_width = std::max(stem_width, Width(info.Stem));
  }
  for (const DistributionInfo& info : Catalogue()) {
    out << "  ";
    // The extra 2 keeps at least two blanks between columns, even after the widest entry.
    Pad(out, info.MenuCaption, caption_width + 2);
    Pad(out, info.Stem, stem_width + 2);
    for (int k = 0; k < info.ParameterCount; ++k) {
      out << (k > 0 ? " " : "") << ParameterName(info.Parameters[static_cast<std::size_t>(k)]);
    }
    out << '\n';
  }
}

}  // namespace

// The first line starts with `lead`, every later line with blanks as wide as `lead`, so all forms
// of one command line up under each other.
std::string Usage(const CliCommand& command, std::string_view lead) {
  const std::string start = std::string(kProgram) + " " + std::string(command.Name) + " ";
  const std::string indent(Width(lead), ' ');
  std::string text;
  std::string_view arguments = command.Arguments;
  while (true) {
    const std::size_t end = arguments.find('\n');
    const std::string_view line = arguments.substr(0, end);
    // A line that starts with a blank goes on with the form above it.
    if (!line.empty() && line.front() == ' ') {
      // A continuation keeps its own leading blanks and goes behind blanks as wide as lead plus
      // start: with "usage: " (7) and "kalvemir-cli chart " (19), the chart line "
      // [FILE]" comes after 26 blanks and then its own 15.
      text += indent + std::string(Width(start), ' ') + std::string(line) + "\n";
    } else {
      // Only the very first line of the result gets `lead`; a second form of the same command
      // starts a fresh "kalvemir-cli NAME" line behind blanks.
      text += (text.empty() ? std::string(lead) : indent) + start + std::string(line) + "\n";
    }
    // A form without a final '\n' is still written, with a line break, before the loop stops.
    if (end == std::string_view::npos) break;
    arguments.remove_prefix(end + 1);
  }
  return text;
}

std::span<const CliCommand> Commands() { return kCommands; }

// A linear search that compares names exactly, so case matters: "Fit" finds no command.
const CliCommand* FindCommand(std::string_view name) {
  for (const CliCommand& command : kCommands) {
    if (command.Name == name) return &command;
  }
  return nullptr;
}

// An empty `name`, the default, matches no command and so yields the full list.
std::string UsageLines(std::string_view name) {
  constexpr std::string_view kFirst = "usage: ";
  constexpr std::string_view kNext = "       ";
  // For a known command only its own forms are shown, the first one behind "usage: ".
  if (const CliCommand* command = FindCommand(name)) return Usage(*command, kFirst);
  std::string lines;
  // `lines` is empty only for the first command, so it alone gets "usage: " and the rest line up
  // under it behind seven blanks.
  for (const CliCommand& command : kCommands) lines += Usage(command, lines.empty() ? kFirst : kNext);
  // The closing line covers the options Run handles itself before any command is looked up.
  lines += std::string(kNext) + std::string(kProgram) + " --help | --version\n";
  return lines;
}

// The name is printed only when it names a command, so for an unknown word such as "foo" the first
// line reads "kalvemir-cli: unknown command foo" and UsageLines lists every command.
int UsageError(std::ostream& err, std::string_view name, std::string_view problem) {
  err << kProgram;
  if (FindCommand(name) != nullptr) err << ' ' << name;
  err << ": " << problem << '\n' << UsageLines(name) << "Run '" << kProgram << " --help' for more.\n";
  return 2;
}

// Follows the table's order; each command's forms get lead "  " and its summary lines six blanks,
// so the summaries sit deeper than the forms.
void WriteHelp(std::ostream& out) {
  out << kProgram << ": the calculations of Kalvemir without a window. Each command prints one\n"
      << "JSON object on standard output.\n\n"
      << "Commands:\n";
  for (const CliCommand& command : kCommands) {
    out << Usage(command, "  ");
    WriteIndented(out, command.Summary, "      ");
  }
  out << "  " << kProgram << " --help | -h | help\n"
      << "      This text.\n"
      << "  " << kProgram << " --version\n"
      << "      The program's version.\n\n"
      << "FILE is read as Paste reads the clipboard: one value per line, at most 10000.\n"
      << "Without FILE, standard input is read.\n\n"
      << "DIST is a distribution's name in the Distribution menu or its stem, in any case\n"
      << "(\"Weibull-III\", \"weibull3\", \"generalised extreme value\", \"GEV\"). The names\n"
      << "and the parameters P1 .. P4 in their order:\n";
  // The distribution list is built from the catalogue when the help is written, so it shows
  // whatever entries the catalogue holds.
  WriteDistributions(out);
  out << "\nExit status: 0 when the command ran, also when it showed a message (the\n"
      << "messages are part of the JSON); 2 on a usage error or a FILE that cannot be\n"
      << "read, with a message on standard error.\n";
}

}  // namespace kalvemir::cli
