#include "media/editing/list_history.h"

#include "tests/support/test_main.h"

class ListHistoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void undoAndRedoWalkTheChanges()
    {
        ListHistory history;
        const QStringList empty, one = texts({"a"}), two = texts({"a", "b"});
        history.record(empty, one);
        history.record(one, two);
        QCOMPARE(history.undo(two), std::optional(one));
        QCOMPARE(history.undo(one), std::optional(empty));
        QCOMPARE(history.undo(empty), std::nullopt);
        QCOMPARE(history.redo(empty), std::optional(one));
        QCOMPARE(history.redo(one), std::optional(two));
        QCOMPARE(history.redo(two), std::nullopt);
        QVERIFY(history.can_undo());
        QVERIFY(!history.can_redo());
    }

    void aNewChangeDropsWhatCouldBeRedone()
    {
        ListHistory history;
        history.record(texts({"a"}), texts({"b"}));
        QCOMPARE(history.undo(texts({"b"})), std::optional(texts({"a"})));
        history.record(texts({"a"}), texts({"c"}));
        QVERIFY(!history.can_redo());
        QCOMPARE(history.redo(texts({"c"})), std::nullopt);
        QCOMPARE(history.undo(texts({"c"})), std::optional(texts({"a"})));
    }

    void aChangeThatChangesNothingIsNoStep()
    {
        ListHistory history;
        history.record(texts({"a", "b"}), texts({"a", "b"}));
        QVERIFY(!history.can_undo());
    }

    void onlyTheLastStepsAreKept()
    {
        ListHistory history(2);
        history.record(texts({"1"}), texts({"2"}));
        history.record(texts({"2"}), texts({"3"}));
        history.record(texts({"3"}), texts({"4"}));
        QCOMPARE(history.undo(texts({"4"})), std::optional(texts({"3"})));
        QCOMPARE(history.undo(texts({"3"})), std::optional(texts({"2"})));
        QCOMPARE(history.undo(texts({"2"})), std::nullopt);
    }
};

TAVIMO_ENGINE_TEST_MAIN(ListHistoryTest)
#include "list_history_test.moc"
