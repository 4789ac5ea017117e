#include "media/running/output_tail.h"

void OutputTail::append(QByteArrayView bytes)
{
    if (bytes.size() >= m_limit) {
        m_cut = m_cut || bytes.size() > m_limit || !m_bytes.isEmpty();
        m_bytes = bytes.last(m_limit).toByteArray();
        return;
    }
    m_bytes += bytes;
    if (m_bytes.size() > m_limit) {
        m_bytes.remove(0, m_bytes.size() - m_limit);
        m_cut = true;
    }
}

QString OutputTail::text() const
{
    qsizetype start = 0;
    // A cut may have split a character: skip its continuation bytes (10xxxxxx).
    while (m_cut && start < m_bytes.size() && (m_bytes[start] & 0xC0) == 0x80)
        ++start;
    return QString::fromUtf8(QByteArrayView(m_bytes).sliced(start));
}
