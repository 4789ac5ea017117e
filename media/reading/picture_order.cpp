#include "media/reading/picture_order.h"

#include "media/reading/exif_date.h"
#include "media/texts/natural_sort.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const std::array<std::pair<PictureOrder, const char *>, 3> ORDER_KEYS{{
    {PictureOrder::AsGiven, "as-given"},
    {PictureOrder::Name, "name"},
    {PictureOrder::Date, "date"},
}};

PictureDates dates_of(const QStringList &pictures)
{
    PictureDates dates;
    for (const QString &path : pictures) {
        if (!dates.contains(path))
            dates.insert(path, picture_date(path));
    }
    return dates;
}

} // namespace

QString picture_order_key(PictureOrder order)
{
    for (const auto &[known, key] : ORDER_KEYS) {
        if (known == order)
            return QString::fromLatin1(key);
    }
    return {};
}

std::optional<PictureOrder> picture_order_keyed(const QString &key)
{
    for (const auto &[order, known] : ORDER_KEYS) {
        if (key == QLatin1String(known))
            return order;
    }
    return std::nullopt;
}

QString picture_order_keys()
{
    QStringList keys;
    for (const auto &entry : ORDER_KEYS)
        keys << QString::fromLatin1(entry.second);
    return keys.join(QStringLiteral(", "));
}

QDateTime picture_date(const QString &path)
{
    if (const std::optional<QDateTime> taken = read_date_taken(path))
        return *taken;
    return QFileInfo(path).lastModified();
}

QStringList pictures_in_order(const QStringList &pictures, PictureOrder order)
{
    switch (order) {
    case PictureOrder::AsGiven:
        return pictures;
    case PictureOrder::Name:
        return natural_order(pictures);
    case PictureOrder::Date:
        return pictures_in_date_order(pictures, dates_of(pictures));
    }
    return pictures;
}

QStringList undated_pictures(const QStringList &pictures, const PictureDates &dates)
{
    QStringList undated;
    QSet<QString> listed;
    for (const QString &path : pictures) {
        if (!dates.contains(path) && !listed.contains(path)) {
            listed.insert(path);
            undated << path;
        }
    }
    return undated;
}

QStringList pictures_in_date_order(const QStringList &pictures, const PictureDates &dates)
{
    struct Dated
    {
        bool undated;
        QDateTime date;
        NaturalSortKey name;
        QString path;
    };
    std::vector<Dated> dated;
    dated.reserve(static_cast<size_t>(pictures.size()));
    for (const QString &path : pictures) {
        const QDateTime date = dates.value(path);
        dated.push_back({!date.isValid(), date, natural_key(path), path});
    }
    std::stable_sort(dated.begin(), dated.end(), [](const Dated &a, const Dated &b) {
        return std::tie(a.undated, a.date, a.name) < std::tie(b.undated, b.date, b.name);
    });
    QStringList sorted;
    for (const Dated &entry : dated)
        sorted << entry.path;
    return sorted;
}
