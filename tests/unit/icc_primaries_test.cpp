#include "heif_decoder/icc_primaries.h"
#include "tests/support/test_main.h"

#include <QColorSpace>

// The decoder tells a picture's primaries from its ICC profile's colorants: phones store
// Display P3 so. Profiles made by Qt stand for those of other makers: their colorants are
// the standard ones, rounded as every profile rounds them.

namespace {

QByteArray profile_of(QColorSpace::NamedColorSpace space)
{
    return QColorSpace(space).iccProfile();
}

int tag_count(const QByteArray &profile)
{
    int count = 0;
    for (int i = 0; i < 4; ++i)
        count = count << 8 | quint8(profile[128 + i]);
    return count;
}

// `profile` with its tag count raised past what the file holds.
QByteArray with_tag_count(QByteArray profile, quint32 count)
{
    for (int i = 0; i < 4; ++i)
        profile[128 + i] = char((count >> (24 - 8 * i)) & 0xff);
    return profile;
}

} // namespace

class IccPrimariesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void primariesComeFromTheColorants_data();
    void primariesComeFromTheColorants();
};

void IccPrimariesTest::primariesComeFromTheColorants_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<int>("code");

    const QByteArray p3 = profile_of(QColorSpace::DisplayP3);
    QTest::newRow("srgb") << profile_of(QColorSpace::SRgb) << 1;
    QTest::newRow("display p3") << p3 << 12;
    QTest::newRow("adobe rgb: not known") << profile_of(QColorSpace::AdobeRgb) << 2;
    QTest::newRow("prophoto rgb: not known") << profile_of(QColorSpace::ProPhotoRgb) << 2;
    QTest::newRow("empty") << QByteArray() << 2;
    QTest::newRow("only a header") << p3.left(132) << 2;
    QTest::newRow("cut after its tag table") << p3.left(132 + 12 * tag_count(p3)) << 2;
    QTest::newRow("more tags than it holds") << with_tag_count(p3, 0xffffffffU) << 2;
    QTest::newRow("not a profile") << QByteArray(600, 'x') << 2;
}

void IccPrimariesTest::primariesComeFromTheColorants()
{
    QFETCH(QByteArray, profile);
    QFETCH(int, code);
    QCOMPARE(icc_primaries_code(reinterpret_cast<const unsigned char *>(profile.constData()),
                                std::size_t(profile.size())),
             code);
}

TAVIMO_ENGINE_TEST_MAIN(IccPrimariesTest)
#include "icc_primaries_test.moc"
