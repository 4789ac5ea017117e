#include "fuzz/fuzz_input.h"
#include "media/outputs/output_check.h"

#include <QByteArray>

// Any bytes, as each kind: the check ends, reads only inside the file, and gives the same
// answer when the reader hands out its bytes through a copy of each part.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qint64 length = bytes.size();
    const ReadAt checked_read = [&bytes, length](qint64 offset, qint64 count) {
        FUZZ_ASSERT(offset >= 0 && count >= 0 && offset <= length);
        return QByteArray(bytes.constData() + offset, std::min(count, length - offset));
    };
    for (const OutputKind kind : {OutputKind::Mp4, OutputKind::Jpeg, OutputKind::Png}) {
        for (const bool sound : {false, true}) {
            const ExpectedOutput expected{kind, sound};
            FUZZ_ASSERT(output_defect(expected, bytes) ==
                        output_defect(expected, length, checked_read));
        }
    }
    return 0;
}
