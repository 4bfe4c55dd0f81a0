// Kalvemir - kalvemir-cli cdf|qf|pdf: one distribution function at one point.
#include "cli/distribution_command.h"

#include <ostream>
#include <string_view>

#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/number_argument.h"
#include "distributions/catalogue.h"
#include "distributions/distribution_context.h"
#include "distributions/message_sink.h"
#include "stats/numerical_failure.h"

namespace kalvemir::cli {
namespace {

// One collected message; `icon` points to one of the two string literals the sink below stores.
struct Message {
  const char* icon;
  std::string text;
};

// Collects what the gamma function shows, in order.
class CollectingSink : public MessageSink {
 public:
  void ShowInformation(const std::string& text) override { messages.push_back({"information", text}); }
  void ShowError(const std::string& text) override { messages.push_back({"error", text}); }
  std::vector<Message> messages;
};


// Joins the parameter names with single blanks, for the message given when the number of
// parameters is wrong.
std::string ParameterList(const DistributionInfo& info) {
  std::string names;
  for (int k = 0; k < info.ParameterCount; ++k) {
    if (k > 0) names += ' ';
    names += ParameterName(info.Parameters[k]);
  }
  return names;
}

}  // namespace

int RunDistributionCommand(const std::string& verb, const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
  // Any verb but the three is refused before a single argument is read.
  if (verb != "cdf" && verb != "qf" && verb != "pdf") return UsageError(err, verb, "unknown command " + verb);

  std::vector<std::string> positional;
  double mean = 0.0;
  // Only arguments that begin with "--" are options, so a negative number such as "-2.5" stays
  // positional and can serve as X or a parameter.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--mean") {
      if (i + 1 >= args.size()) return UsageError(err, verb, "--mean needs a value");
      // Advancing i consumes the value, so it is never also taken as positional.
      if (!ParseNumberArgument(args[++i], mean)) return UsageError(err, verb, "not a number: " + args[i]);
    } else if (arg.rfind("--mean=", 0) == 0) {
      // The 7 characters dropped are "--mean=".
      if (!ParseNumberArgument(arg.substr(7), mean)) return UsageError(err, verb, "not a number: " + arg.substr(7));
    } else if (arg.rfind("--", 0) == 0) {
      return UsageError(err, verb, "unknown option " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  // Checked in the order of the usage, DIST, then X or F, then the parameter count, so the first
  // missing piece is the one reported.
  if (positional.empty()) return UsageError(err, verb, "missing DIST");
  const DistributionInfo* info = FindByName(positional[0]);
  if (info == nullptr) return UsageError(err, verb, "unknown distribution " + positional[0]);
  if (positional.size() < 2) return UsageError(err, verb, std::string("missing ") + (verb == "qf" ? "F" : "X"));
  // Everything after DIST and X is a parameter: for DIST X A B, given is 2, and it must equal the
  // catalogue's count exactly, neither more nor fewer.
  const std::size_t given = positional.size() - 2;
  if (given != static_cast<std::size_t>(info->ParameterCount)) {
    return UsageError(err, verb, std::string(info->Stem) + " takes " + std::to_string(info->ParameterCount) +
                               " parameters (" + ParameterList(*info) + "), " + std::to_string(given) +
                               " given");
  }
  double x = 0.0;
  if (!ParseNumberArgument(positional[1], x)) return UsageError(err, verb, "not a number: " + positional[1]);
  double parameters[4] = {0.0, 0.0, 0.0, 0.0};
  for (std::size_t k = 0; k < given; ++k) {
    if (!ParseNumberArgument(positional[k + 2], parameters[k])) {
      return UsageError(err, verb, "not a number: " + positional[k + 2]);
    }
  }

  CollectingSink sink;
  DistributionContext ctx;
  ctx.Mean = mean;
  ctx.Messages = &sink;
  // The verb picks one of the entry's three function pointers; they share one signature, so the
  // single call below serves all three commands.
  const DistributionFunction function = verb == "cdf" ? info->Cdf : verb == "qf" ? info->Qf : info->Pdf;

  JsonWriter json;
  json.BeginObject();
  json.Key("distribution").String(info->Stem);
  json.Key("function").String(verb);
  try {
    // A NumericalFailure puts "failure" where "value" would be, yet the rest of the object is
    // still written and the status stays 0.
    const double value = function(ctx, x, parameters);
    json.Key("value").Number(value);
  } catch (const NumericalFailure& failure) {
    json.Key("failure").String(failure.what());
  }
  // Written after the call, so it shows the parameter array as the function left it, with only as
  // many entries as the distribution has.
  json.Key("parameters_after").BeginArray();
  for (int k = 0; k < info->ParameterCount; ++k) json.Number(parameters[k]);
  json.EndArray();
  json.Key("overflow_flag").Bool(ctx.OverflowFlag);
  json.Key("weibull_density_failed").Bool(ctx.WeibullDensityFailed);
  json.Key("messages").BeginArray();
  for (const Message& message : sink.messages) {
    json.BeginObject().Key("icon").String(message.icon).Key("text").String(message.text).EndObject();
  }
  json.EndArray();
  json.EndObject();
  out << json.Text() << "\n";
  return 0;
}

}  // namespace kalvemir::cli
