// gamebox-sample-site: serves the generated sample catalogue site and vendor
// site on 127.0.0.1 until interrupted. See README.md in this folder.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/host_settings.h"
#include "sample_site.h"

namespace {

// The defaults named here are plain text. They must be kept in step by hand with defaultPort() and
// the option structures.
constexpr const char* kUsage =
    "usage: gamebox-sample-site [options]\n"
    "  --port N           port on 127.0.0.1 (default 18617; 0 picks a free one)\n"
    "  --latency-ms N     delay added before every answer\n"
    "  --log FILE         append one line per request: method, target, status\n"
    "  --seed N           another generated site (default 20120630)\n"
    "  --version TEXT     version announced by /GameBox/Up.Txt (default \"Ver: 1.0.0\")\n"
    "  --ad-seconds N     advertisement time in /GameBox/Up.Txt (default 10)\n"
    "  --ad-chance N      advertisement chance in /GameBox/Up.Txt (default 3)\n"
    "  --fault PATH=KIND  answer PATH with a fault: hang, reset, 500, redirect-loop, huge, bad-gbk, 404\n"
    "  --override PATH=FILE  answer PATH with the bytes of FILE\n";

int defaultPort() {
  std::string address = gb::kSampleSiteAddress;
  return std::stoi(address.substr(address.rfind(':') + 1));
}

// The whole text must be one number. "12x" fails because parsing stops early, and an empty text or
// one too large for long long fails with an error. The value may be overwritten even on failure,
// as "12x" leaves 12, so callers must look at the result first.
bool toNumber(const std::string& text, long long& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::string contentTypeOf(const std::string& path) {
  auto ends = [&](const char* suffix) {
    std::string s = suffix;
    return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
  };
  if (ends(".txt") || ends(".Txt")) return "text/plain; charset=gbk";
  if (ends(".swf")) return "application/x-shockwave-flash";
  if (ends(".png") || ends(".jpg")) return "image/png";
  return "text/html; charset=gbk";
}

// Faults and overrides wait here because the site can be built only once its options are complete;
// main() hands them over afterwards.
struct Arguments {
  gb::sample::SampleSiteOptions options;
  std::vector<std::pair<std::string, gb::sample::Fault>> faults;
  std::vector<std::pair<std::string, gb::sample::Reply>> overrides;
};

bool splitPair(const std::string& text, std::string& path, std::string& value) {
  // The first equals sign divides the text, so a value may contain more of them: "/a.swf=x=y"
  // gives the path /a.swf and the value x=y. The value may be empty, the path may not.
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0 || text[0] != '/') return false;
  path = text.substr(0, eq);
  value = text.substr(eq + 1);
  return true;
}

// A known flag with an unfit value matches no branch and ends in the last else, so "--port 70000"
// is refused like an unknown flag. If an option is repeated, the later value wins.
bool parseArguments(int argc, char** argv, Arguments& args) {
  args.options.port = defaultPort();
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") return false;
    // Apart from help, every option takes a value, so a flag at the very end is an error.
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    long long number = 0;
    bool numeric = toNumber(value, number) && number >= 0;
    if (flag == "--port" && numeric && number < 65536) args.options.port = static_cast<int>(number);
    else if (flag == "--latency-ms" && numeric) args.options.latencyMs = static_cast<int>(number);
    else if (flag == "--log") args.options.logFile = value;
    else if (flag == "--seed" && numeric) args.options.seed = static_cast<std::uint64_t>(number);
    else if (flag == "--version") args.options.vendor.version = value;
    else if (flag == "--ad-seconds" && numeric) args.options.vendor.adSeconds = static_cast<int>(number);
    else if (flag == "--ad-chance" && numeric) args.options.vendor.adChance = static_cast<int>(number);
    else if (flag == "--fault") {
      std::string path, kind;
      gb::sample::Fault fault;
      if (!splitPair(value, path, kind) || !gb::sample::parseFault(kind, fault)) return false;
      args.faults.emplace_back(path, fault);
    } else if (flag == "--override") {
      std::string path, file;
      if (!splitPair(value, path, file)) return false;
      // The file is read once, here, so later changes to it do not reach the running site. The
      // content type comes from the file's name, not from the path it answers.
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "gamebox-sample-site: cannot read %s\n", file.c_str());
        return false;
      }
      gb::sample::Reply reply;
      reply.contentType = contentTypeOf(file);
      reply.body.assign(std::istreambuf_iterator<char>(in), {});
      args.overrides.emplace_back(path, std::move(reply));
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// Exits with 0 after a lone help flag or a normal stop, 1 if the port cannot be opened and 2 for
// bad arguments. Help mixed with other arguments counts as bad arguments.
int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Arguments args;
  if (!parseArguments(argc, argv, args)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The server's threads inherit this mask, so the signals come to sigwait.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  gb::sample::SampleSite site(args.options);
  // Set before start(), so that even the first request meets them.
  for (auto& [path, fault] : args.faults) site.setFault(path, fault);
  for (auto& [path, reply] : args.overrides) site.setOverride(path, std::move(reply));
  if (site.start() < 0) {
    std::fprintf(stderr, "gamebox-sample-site: cannot listen on 127.0.0.1:%d\n", args.options.port);
    return 1;
  }
  std::printf("gamebox-sample-site: serving %s\n", site.address().c_str());
  // Output to a pipe is buffered, so without the flush a program waiting for this line would not
  // see it while main() sleeps in sigwait.
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  site.stop();
  return 0;
}
