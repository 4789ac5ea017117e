#include "media/plans/whole_frames.h"

#include "media/texts/time_text.h"

namespace {

// Two frame starts closer than this are one frame start.
constexpr double SAME_MOMENT = 1e-9;

QString no_frame_text(const TrimRange &range, double frame_rate)
{
    if (frame_rate > 0) {
        return QStringLiteral("The Start (%1) and the End (%2) show the same frame, so the range "
                              "keeps nothing: the shortest range is one frame (%3).")
            .arg(time_text(range.start), time_text(*range.end), time_text(1 / frame_rate));
    }
    return QStringLiteral("The End (%1) is too close to the Start (%2): the shortest range is %3.")
        .arg(time_text(*range.end), time_text(range.start), time_text(SHORTEST_CUT_SECONDS));
}

} // namespace

double end_on_frame(double end, double frame_rate)
{
    return frame_shown_at(end, frame_rate);
}

std::variant<TrimRange, QString> whole_frames_of(const TrimRange &range, double frame_rate)
{
    // The Start stays as typed: the export finds the frame shown there from the frames' own
    // times, which no average rate knows.
    TrimRange kept = range;
    if (!range.end)
        return kept;
    kept.end = end_on_frame(*range.end, frame_rate);
    const double shortest = frame_rate > 0 ? SAME_MOMENT : SHORTEST_CUT_SECONDS - SAME_MOMENT;
    if (*kept.end - kept.start < shortest)
        return no_frame_text(range, frame_rate);
    return kept;
}

TrimRange counted_range(const TrimRange &range, double frame_rate)
{
    return {frame_shown_at(range.start, frame_rate), range.end};
}
