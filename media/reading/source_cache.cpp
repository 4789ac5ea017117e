#include "media/reading/source_cache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <deque>
#include <map>
#include <tuple>
#include <utility>

namespace {

struct Key
{
    SourceStamp stamp;
    QStringList run;
    bool operator<(const Key &other) const
    {
        return std::tie(stamp.path, stamp.size, stamp.modified_ms, run) <
               std::tie(other.stamp.path, other.stamp.size, other.stamp.modified_ms, other.run);
    }
};

// Entries in the order they came, so the oldest goes first when there are too many.
template <typename Value>
class Kept
{
public:
    explicit Kept(size_t limit)
        : m_limit(limit)
    {}

    std::optional<Value> find(const Key &key) const
    {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_entries.find(key);
        if (found == m_entries.end())
            return std::nullopt;
        return found->second;
    }

    void keep(const Key &key, const Value &value)
    {
        const QMutexLocker lock(&m_mutex);
        if (m_entries.insert_or_assign(key, value).second)
            m_order.push_back(key);
        while (m_order.size() > m_limit) {
            m_entries.erase(m_order.front());
            m_order.pop_front();
        }
    }

    void clear()
    {
        const QMutexLocker lock(&m_mutex);
        m_entries.clear();
        m_order.clear();
    }

private:
    mutable QMutex m_mutex;
    size_t m_limit;
    std::map<Key, Value> m_entries;
    std::deque<Key> m_order;
};

Kept<QString> &readings()
{
    static Kept<QString> kept(KEPT_READINGS);
    return kept;
}

Kept<MediaFacts> &facts()
{
    static Kept<MediaFacts> kept(KEPT_FACTS);
    return kept;
}

struct Listing
{
    QString messages;
    QByteArray frames;
};

Kept<Listing> &listings()
{
    static Kept<Listing> kept(KEPT_LISTINGS);
    return kept;
}

Kept<IndexedSource> &indexed_sources()
{
    static Kept<IndexedSource> kept(KEPT_LISTINGS);
    return kept;
}

// The file has not changed since `before` was taken.
bool unchanged(const SourceStamp &before)
{
    return source_stamp(before.path) == before;
}

} // namespace

std::optional<SourceStamp> source_stamp(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return std::nullopt;
    return SourceStamp{.path = info.absoluteFilePath(),
                       .size = info.size(),
                       .modified_ms = info.lastModified().toMSecsSinceEpoch()};
}

std::optional<QString> cached_reading(const QString &source, const QStringList &run)
{
    const std::optional<SourceStamp> stamp = source_stamp(source);
    if (!stamp)
        return std::nullopt;
    return readings().find({*stamp, run});
}

void remember_reading(const SourceStamp &before, const QStringList &run, const QString &printed)
{
    if (unchanged(before))
        readings().keep({before, run}, printed);
}

std::optional<MediaFacts> cached_media_facts(const QString &program, const QString &source)
{
    const std::optional<SourceStamp> stamp = source_stamp(source);
    if (!stamp)
        return std::nullopt;
    return facts().find({*stamp, {program}});
}

void remember_media_facts(const SourceStamp &before,
                          const QString &program,
                          const MediaFacts &facts_of_source)
{
    if (unchanged(before))
        facts().keep({before, {program}}, facts_of_source);
}

void remember_listing(const SourceStamp &before, const QString &messages, const QByteArray &listing)
{
    if (unchanged(before))
        listings().keep({before, {}}, {messages, listing});
}

void remember_indexed_source(const SourceStamp &before, const IndexedSource &indexed)
{
    if (unchanged(before))
        indexed_sources().keep({before, {}}, indexed);
}

std::optional<IndexedSource> cached_indexed_source(const QString &source)
{
    const std::optional<SourceStamp> stamp = source_stamp(source);
    return stamp ? indexed_sources().find({*stamp, {}}) : std::nullopt;
}

std::optional<FrameTimes> cached_frame_times(const QString &source, double seconds)
{
    const std::optional<SourceStamp> stamp = source_stamp(source);
    // Every frame of the clip, as a seek from a listing would find them around `seconds`.
    if (const auto indexed = stamp ? indexed_sources().find({*stamp, {}}) : std::nullopt)
        return indexed->times;
    const std::optional<Listing> listing = stamp ? listings().find({*stamp, {}}) : std::nullopt;
    if (!listing)
        return std::nullopt;
    return frame_times_in_listing(listing->messages, listing->frames, seconds);
}

void forget_read_sources()
{
    readings().clear();
    facts().clear();
    listings().clear();
    indexed_sources().clear();
}
