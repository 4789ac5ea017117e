#pragma once

#include <QtGlobal>

#include <optional>

// What one 1080p x264 encode takes at its peak (measured near 1.1 GB), with some room.
inline constexpr qint64 ENCODE_PEAK_BYTES = qint64(1200) * 1024 * 1024;
// The cores one such encode keeps busy: x264 at 1080p uses five to eight of them.
inline constexpr int CORES_PER_ENCODE = 5;

// How many independent encodes to run side by side: as many as keep `cores` busy, never more
// than `available_memory` holds (when it is known), and at least one.
int encodes_at_a_time(int cores, std::optional<qint64> available_memory);

// The same for this machine, as both fronts use it for "all formats".
int encodes_at_a_time();

// How many pictures of a slideshow are prepared at a time on this machine: one a core.
int picture_runs_at_a_time();

// The memory the system can give without swapping, when it says so (Linux: MemAvailable).
std::optional<qint64> available_memory();
