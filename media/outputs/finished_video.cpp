#include "media/outputs/finished_video.h"

#include "media/outputs/mp4_boxes.h"
#include "media/outputs/output_check.h"

#include <QFileInfo>

FinishedVideo finished_video_of(const QString &path)
{
    FinishedVideo video{.bytes = QFileInfo(path).size()};
    const std::optional<Mp4Track> track = file_picture_track(path);
    if (!track || track->timescale == 0 || track->duration == 0)
        return video;
    video.seconds = static_cast<double>(track->duration) / track->timescale;
    video.frame_rate = static_cast<double>(track->samples) / video.seconds;
    return video;
}
