#include "media/editing/list_history.h"

#include <algorithm>

ListHistory::ListHistory(int depth)
    : m_depth(std::max(1, depth))
{}

void ListHistory::record(const QStringList &before, const QStringList &after)
{
    if (before == after)
        return;
    m_undo << before;
    if (m_undo.size() > m_depth)
        m_undo.removeFirst();
    m_redo.clear();
}

std::optional<QStringList> ListHistory::undo(const QStringList &current)
{
    if (m_undo.isEmpty())
        return std::nullopt;
    m_redo << current;
    return m_undo.takeLast();
}

std::optional<QStringList> ListHistory::redo(const QStringList &current)
{
    if (m_redo.isEmpty())
        return std::nullopt;
    m_undo << current;
    return m_redo.takeLast();
}
