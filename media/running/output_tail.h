#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// How much of a child's messages is kept for the error details.
inline constexpr qsizetype OUTPUT_TAIL_BYTES = qsizetype{64} * 1024;

// The last `limit` bytes of a stream, however much of it arrives: a child that writes
// hundreds of megabytes costs no more memory than one that writes a page.
class OutputTail
{
public:
    explicit OutputTail(qsizetype limit = OUTPUT_TAIL_BYTES)
        : m_limit(limit)
    {}
    void append(QByteArrayView bytes);
    QByteArray bytes() const { return m_bytes; }
    // The kept bytes as UTF-8 text, from the first whole character on.
    QString text() const;

private:
    QByteArray m_bytes;
    qsizetype m_limit;
    bool m_cut = false;
};
