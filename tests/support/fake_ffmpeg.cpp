// A stand-in for FFmpeg that tests place under FFmpeg's name. It appends its arguments to
// the file named by FAKE_FFMPEG_LOG (one run a line, arguments separated by U+001F) and
// then behaves as the environment says, run by run (comma lists; the last item repeats):
//   FAKE_FFMPEG_EXIT           exit status of each run, or "crash" to die from a signal
//   FAKE_FFMPEG_WRITE          "1" writes the last argument as an output file, "0" does not
//   FAKE_FFMPEG_FAIL_IF        a run with an argument containing this text exits with 3
//                              and writes nothing
//   FAKE_FFMPEG_STDERR_BYTES   bytes of noise written to standard error first
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string env(const char *name, const std::string &fallback)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : fallback;
}

std::string item_for_run(const std::string &list, size_t run)
{
    std::vector<std::string> items;
    std::stringstream stream(list);
    for (std::string item; std::getline(stream, item, ',');)
        items.push_back(item);
    if (items.empty())
        return {};
    return items[std::min(run, items.size() - 1)];
}

size_t record_run(const std::string &log, int argc, char **argv)
{
    size_t earlier_runs = 0;
    {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            ++earlier_runs;
    }
    std::ofstream out(log, std::ios::app | std::ios::binary);
    for (int i = 1; i < argc; ++i)
        out << (i > 1 ? "\x1f" : "") << argv[i];
    out << '\n';
    return earlier_runs;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string log = env("FAKE_FFMPEG_LOG", "");
    const size_t run = log.empty() ? 0 : record_run(log, argc, argv);

    const long noise = std::atol(env("FAKE_FFMPEG_STDERR_BYTES", "0").c_str());
    const std::string chunk(4096, 'x');
    for (long written = 0; written < noise; written += static_cast<long>(chunk.size()))
        std::cerr << chunk;
    std::cerr.flush();

    const std::string fail_if = env("FAKE_FFMPEG_FAIL_IF", "");
    for (int i = 1; i < argc && !fail_if.empty(); ++i) {
        if (std::string(argv[i]).find(fail_if) != std::string::npos)
            return 3;
    }
    if (item_for_run(env("FAKE_FFMPEG_WRITE", "1"), run) == "1" && argc > 1)
        std::ofstream(argv[argc - 1], std::ios::binary) << "fake output\n";

    const std::string ending = item_for_run(env("FAKE_FFMPEG_EXIT", "0"), run);
    if (ending == "crash")
        std::raise(SIGKILL);
    return std::atoi(ending.c_str());
}
