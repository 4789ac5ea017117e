#pragma once

#include <QList>
#include <QStringList>

#include <optional>

// The earlier states of a list a user edits (the slideshow's pictures), so each change can be
// undone and redone: every state is the whole list, at most `depth` kept back. A change that
// leaves the list as it was is no step; a new change after an undo drops what could be redone.
class ListHistory
{
public:
    explicit ListHistory(int depth = 100);

    // `before` was the list until a change made it `after`.
    void record(const QStringList &before, const QStringList &after);
    // The list to go back (forward) to from `current`, which the other direction then holds;
    // nothing when there is no step.
    std::optional<QStringList> undo(const QStringList &current);
    std::optional<QStringList> redo(const QStringList &current);
    bool can_undo() const { return !m_undo.isEmpty(); }
    bool can_redo() const { return !m_redo.isEmpty(); }

private:
    int m_depth;
    QList<QStringList> m_undo;
    QList<QStringList> m_redo;
};
