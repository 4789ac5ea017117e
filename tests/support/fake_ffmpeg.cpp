// A stand-in for FFmpeg that tests place under FFmpeg's name. It appends its arguments to
// the file named by FAKE_FFMPEG_LOG (one run a line, arguments separated by U+001F) and
// then behaves as the environment says, run by run (comma lists; the last item repeats):
//   FAKE_FFMPEG_EXIT           exit status of each run, or "crash" to die from a signal
//   FAKE_FFMPEG_WRITE          "1" writes the last argument as an output file (unless it is
//                              the input of "-i"), "0" does not
//   FAKE_FFMPEG_SLEEP_MS       milliseconds the run takes after writing its output, or
//                              "hold": it holds still after writing until released (below)
//   FAKE_FFMPEG_CONTENT        what a written output holds: "text" (the default) the line
//                              "fake output"; "whole" the smallest whole file of the kind its
//                              name ends with (".mp4" with a picture and a sound track as
//                              long as "-t" says, or "-frames:v" at 30 a second, ".m4a"
//                              with a sound track alone, ".jpg", ".png"); "no-index" an MP4 as
//                              FFmpeg leaves it when the disk fills while it writes the
//                              index (no "moov" box)
// and for every run alike:
//   FAKE_FFMPEG_FAIL_IF        a run with an argument containing this text exits with 3
//                              and writes nothing
//   FAKE_FFMPEG_STDERR_BYTES   bytes of noise written to standard error first
//   FAKE_FFMPEG_LAST_WORDS     a line written to standard error just before the run ends
//   FAKE_FFMPEG_DURATION_US    the input's length: a "Duration:" line on standard error,
//                              and the output time the progress blocks count up to
//   FAKE_FFMPEG_PROGRESS_STEPS with "-progress" "pipe:1": this many blocks on standard
//                              output, spread over the sleep, the last "progress=end"
//   FAKE_FFMPEG_IGNORE_TERM    "1" ignores the polite request to stop (SIGTERM)
//   FAKE_FFMPEG_TIMELINE       a file that gets "start {pid} {last argument}" when the run
//                              begins and "end {pid} {last argument}" when it ends by itself
//   FAKE_FFMPEG_CONCAT_COPY    a file that gets a copy of the concat list a run reads
//                              ("-f concat … -i LIST"), so a test sees the order FFmpeg got
//   FAKE_FFMPEG_HOLD_IF        a run with an argument containing this text waits, before it
//   FAKE_FFMPEG_RELEASE        fails or writes, until the file FAKE_FFMPEG_RELEASE exists
// A reading run, whose output is "-" or "pipe:2" (it only prints, as a plan reads its source:
// its description, its frames' times), is logged like any run but not counted in the run
// lists above and not put on the timeline: it writes nothing, prints FAKE_FFMPEG_READ_TEXT on
// standard error, and exits with FAKE_FFMPEG_READ_EXIT (0 unless told). The texts for every
// run alike apply to it too.
// A held run that is never released (a test that failed to cancel it) gives up after
// HOLD_LIMIT with status 4, so the test ends with a failure instead of hanging.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::chrono::seconds HOLD_LIMIT{90};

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

bool is_reading_line(const std::string &line)
{
    return line.size() >= 2 && line.compare(line.size() - 2, 2, "\x1f-") == 0;
}

bool is_reading_run(int argc, char **argv)
{
    if (argc < 2)
        return false;
    const std::string output = argv[argc - 1];
    return output == "-" || output == "pipe:2";
}

// Runs side by side must each get their own number: the count and the append are one
// step under a lock. Reading runs are not counted.
size_t record_run(const std::string &log, int argc, char **argv)
{
    const int lock = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    flock(lock, LOCK_EX);
    size_t earlier_runs = 0;
    {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            earlier_runs += is_reading_line(line) ? 0 : 1;
    }
    {
        std::ofstream out(log, std::ios::app | std::ios::binary);
        for (int i = 1; i < argc; ++i)
            out << (i > 1 ? "\x1f" : "") << argv[i];
        out << '\n';
    }
    close(lock);
    return earlier_runs;
}

void note_on_timeline(const std::string &event, int argc, char **argv)
{
    const std::string timeline = env("FAKE_FFMPEG_TIMELINE", "");
    if (timeline.empty() || is_reading_run(argc, argv))
        return;
    const std::string line =
        event + ' ' + std::to_string(getpid()) + ' ' + (argc > 1 ? argv[argc - 1] : "") + '\n';
    const int out = open(timeline.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (write(out, line.data(), line.size()) < 0)
        std::perror("timeline");
    close(out);
}

const char *argument_containing(const std::string &text, int argc, char **argv)
{
    for (int i = 1; i < argc && !text.empty(); ++i) {
        if (std::string(argv[i]).find(text) != std::string::npos)
            return argv[i];
    }
    return nullptr;
}

bool reports_progress(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "-progress" && std::string(argv[i + 1]) == "pipe:1")
            return true;
    }
    return false;
}

std::string clock_text(long long us)
{
    char text[32];
    std::snprintf(text,
                  sizeof text,
                  "%02lld:%02lld:%02lld.%06lld",
                  us / 3600000000,
                  us / 60000000 % 60,
                  us / 1000000 % 60,
                  us % 1000000);
    return text;
}

void write_noise_and_duration(long long duration_us)
{
    const long noise = std::atol(env("FAKE_FFMPEG_STDERR_BYTES", "0").c_str());
    const std::string chunk(4096, 'x');
    for (long written = 0; written < noise; written += static_cast<long>(chunk.size()))
        std::cerr << chunk;
    if (duration_us > 0)
        std::cerr << "  Duration: " << clock_text(duration_us).substr(0, 11)
                  << ", start: 0.000000, bitrate: N/A\n";
    std::cerr.flush();
}

void hold_until_released(int argc, char **argv)
{
    const std::string release = env("FAKE_FFMPEG_RELEASE", "");
    const auto limit = std::chrono::steady_clock::now() + HOLD_LIMIT;
    while (release.empty() || !std::ifstream(release)) {
        if (std::chrono::steady_clock::now() > limit) {
            std::cerr << "fake ffmpeg: held and never released" << std::endl;
            note_on_timeline("end", argc, argv);
            std::exit(4);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void copy_concat_list(int argc, char **argv)
{
    const std::string copy = env("FAKE_FFMPEG_CONCAT_COPY", "");
    bool concat = false;
    for (int i = 1; i + 1 < argc && !copy.empty(); ++i) {
        const std::string argument = argv[i];
        if (argument == "-f")
            concat = std::string(argv[i + 1]) == "concat";
        if (argument == "-i" && concat) {
            std::ifstream list(argv[i + 1], std::ios::binary);
            std::ofstream(copy, std::ios::binary) << list.rdbuf();
            return;
        }
    }
}

void hold_if_asked(int argc, char **argv)
{
    if (argument_containing(env("FAKE_FFMPEG_HOLD_IF", ""), argc, argv))
        hold_until_released(argc, argv);
}

// The run's time, with progress blocks between its parts when FFmpeg would write them.
void work(bool with_progress, long long duration_us, long sleep_ms)
{
    const int blocks =
        with_progress ? std::atoi(env("FAKE_FFMPEG_PROGRESS_STEPS", "1").c_str()) : 0;
    const int parts = std::max(blocks, 1);
    for (int part = 1; part <= parts; ++part) {
        std::this_thread::sleep_for(std::chrono::milliseconds(sleep_ms / parts));
        if (part > blocks)
            continue;
        const long long us = duration_us * part / blocks;
        std::cout << "frame=" << part << "\nfps=0.00\nout_time_us=" << us << "\nout_time_ms=" << us
                  << "\nout_time=" << clock_text(us)
                  << "\nspeed=N/A\nprogress=" << (part == blocks ? "end" : "continue") << std::endl;
    }
}

std::string be32(unsigned long value)
{
    return {static_cast<char>(value >> 24 & 0xff),
            static_cast<char>(value >> 16 & 0xff),
            static_cast<char>(value >> 8 & 0xff),
            static_cast<char>(value & 0xff)};
}

std::string box(const std::string &type, const std::string &payload = {})
{
    return be32(8 + payload.size()) + type + payload;
}

// A track of one sample `milliseconds` long: just the boxes an output check walks to find its
// kind, size and length.
std::string track(const std::string &handler, unsigned long milliseconds)
{
    const std::string version_and_flags(4, '\0');
    const std::string mdhd = box("mdhd",
                                 version_and_flags + std::string(8, '\0') + be32(1000) +
                                     be32(milliseconds) + std::string(4, '\0'));
    const std::string hdlr =
        box("hdlr", version_and_flags + be32(0) + handler + std::string(13, '\0'));
    const std::string stsz = box("stsz", version_and_flags + be32(0) + be32(1));
    return box("trak", box("mdia", mdhd + hdlr + box("minf", box("stbl", stsz))));
}

// The length "-t" asks for, or "-frames:v" at the slideshow's 30 frames a second, in
// milliseconds; 0 without either.
unsigned long cut_milliseconds(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "-t")
            return static_cast<unsigned long>(std::atof(argv[i + 1]) * 1000 + 0.5);
        if (std::string(argv[i]) == "-frames:v" && std::atol(argv[i + 1]) > 1)
            return static_cast<unsigned long>(std::atol(argv[i + 1]) * 1000 / 30);
    }
    return 0;
}

std::string
fake_content(const std::string &kind, const std::string &output, unsigned long milliseconds)
{
    const auto ends_with = [&output](const std::string &ending) {
        return output.size() >= ending.size() &&
               output.compare(output.size() - ending.size(), ending.size(), ending) == 0;
    };
    const std::string ftyp = box("ftyp", "isom" + be32(512) + "isomiso2avc1mp41");
    if (kind == "no-index")
        return ftyp + box("free") + be32(0) + "mdat" + std::string(64, 'm');
    if (kind != "whole")
        return "fake output\n";
    if (ends_with(".mp4"))
        return ftyp + box("moov", track("vide", milliseconds) + track("soun", milliseconds)) +
               box("mdat", std::string(64, 'm'));
    if (ends_with(".m4a"))
        return ftyp + box("moov", track("soun", milliseconds)) + box("mdat", std::string(64, 'm'));
    if (ends_with(".jpg"))
        return std::string("\xFF\xD8\xFF\xE0", 4) + std::string(40, 'j') + "\xFF\xD9";
    if (ends_with(".png"))
        return std::string("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IHDR" + std::string(13, '\1') +
               be32(0) + be32(0) + "IEND" + "\xAE\x42\x60\x82";
    return "fake output\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (env("FAKE_FFMPEG_IGNORE_TERM", "0") == "1")
        std::signal(SIGTERM, SIG_IGN);
    const std::string log = env("FAKE_FFMPEG_LOG", "");
    const size_t run = log.empty() ? 0 : record_run(log, argc, argv);
    note_on_timeline("start", argc, argv);
    copy_concat_list(argc, argv);

    const long long duration_us = std::atoll(env("FAKE_FFMPEG_DURATION_US", "0").c_str());
    write_noise_and_duration(duration_us);
    hold_if_asked(argc, argv);

    if (const char *failing = argument_containing(env("FAKE_FFMPEG_FAIL_IF", ""), argc, argv)) {
        std::cerr << "fake ffmpeg: failing on " << failing << std::endl;
        note_on_timeline("end", argc, argv);
        return 3;
    }
    if (is_reading_run(argc, argv)) {
        std::cerr << env("FAKE_FFMPEG_READ_TEXT", "") << env("FAKE_FFMPEG_LAST_WORDS", "")
                  << std::endl;
        return std::atoi(env("FAKE_FFMPEG_READ_EXIT", "0").c_str());
    }
    // Without an output ("ffmpeg -i FILE", which only states what the input holds) FFmpeg
    // writes nothing; nor into a file when its output is standard output ("pipe:1").
    const bool has_output = argc > 1 && !(argc > 2 && std::string(argv[argc - 2]) == "-i") &&
                            std::string(argv[argc - 1]) != "pipe:1";
    if (item_for_run(env("FAKE_FFMPEG_WRITE", "1"), run) == "1" && has_output)
        std::ofstream(argv[argc - 1], std::ios::binary)
            << fake_content(item_for_run(env("FAKE_FFMPEG_CONTENT", "text"), run),
                            argv[argc - 1],
                            cut_milliseconds(argc, argv));

    const std::string sleep = item_for_run(env("FAKE_FFMPEG_SLEEP_MS", "0"), run);
    if (sleep == "hold")
        hold_until_released(argc, argv);
    else
        work(reports_progress(argc, argv), duration_us, std::atol(sleep.c_str()));

    const std::string last_words = env("FAKE_FFMPEG_LAST_WORDS", "");
    if (!last_words.empty())
        std::cerr << last_words << std::endl;
    note_on_timeline("end", argc, argv);
    const std::string ending = item_for_run(env("FAKE_FFMPEG_EXIT", "0"), run);
    if (ending == "crash")
        std::raise(SIGKILL);
    return std::atoi(ending.c_str());
}
