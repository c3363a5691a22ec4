/*
 * Drives VariableTable and VariableEditor through fake list, entry, result and dialog objects,
 * with the fixture acting as the dialog host. Rows in the list follow the store's live records in
 * order, so row i shows the record at liveSlot(i). Adding or modifying runs onAddClicked or
 * onModifyClicked, then openVariableDialog, then onConfirm. onConfirm checks the name and either
 * shows a warning and leaves the dialog open, or closes the dialog and updates both the row and
 * the record. Every change to the entry text re-evaluates into the fake result, so entry.changes
 * counts evaluations.
 */
#include "handlers/variable_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fakes.h"
#include "gbk.h"
#include "handlers/entry_events.h"
#include "handlers/variable_editing.h"

namespace qalcor {
namespace {

class VariableTableTest : public ::testing::Test, public VariableDialogHost {
  protected:
    VariableTableTest() {
        // Each change of the fake entry's text runs the same evaluation handler as the real
        // window, which is what lets tests count evaluations by changes.
        entry.onChanged = [this] { onEntryTextChanged(session, entry, result); };
    }
    // What the window does: a new dialog at every opening, then its created event.
    void openVariableDialog() override {
        // Counting openings lets a test tell whether a click opened the dialog at all.
        ++openings;
        // A fresh FakeDialog at each opening keeps fields from an earlier dialog from carrying
        // over into onDialogCreated.
        dialog = FakeDialog{};
        editor.onDialogCreated(dialog);
    }
    void add(const std::string& name, const std::string& value) {
        editor.onAddClicked();
        // The fields are set after onDialogCreated has run, so they replace whatever the editor
        // filled in.
        dialog.name = name;
        dialog.value = value;
        editor.onConfirm(dialog);
    }
    void modifyRow(int row, const std::string& name, const std::string& value) {
        // The row is selected first because onModifyClicked reads the list's selection to pick the
        // record.
        list.selected = row;
        editor.onModifyClicked();
        dialog.name = name;
        dialog.value = value;
        editor.onConfirm(dialog);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const FakeRow& r : list.rows)
            out.push_back(r.name);
        return out;
    }

    CalculatorSession session;
    FakeEntry entry;
    FakeResult result;
    FakeList list;
    FakeDialog dialog;
    RecordingMessages messages;
    // The table and editor hold references to session, list, entry, messages and the fixture
    // itself. These are declared, and so constructed, before them.
    VariableTable table{session, list, entry};
    VariableEditor editor{session, list, *this, messages};
    int openings = 0;
};

TEST_F(VariableTableTest, ConfirmChecksTheNameInOrder) {
    const struct {
        std::vector<std::string> existing;
        int modifiedRow;  // -1: add
        std::string name;
        // A null warning marks a name that must be accepted; otherwise this is the UTF-8 text of
        // the one expected warning.
        const char* warning;  // UTF-8, nullptr when accepted
    } cases[] = {
        {{}, -1, "", "名称不能为空"},
        {{"a"}, 0, "", "名称不能为空"},
        {{}, -1, gbk("#已删除#"), "名称输入错误"},
        {{"a"}, 0, gbk("#已删除#"), "名称输入错误"},
        {{"x"}, -1, "X", "名称不能重复"},
        {{"a", "B"}, 0, "b", "名称不能重复"},
        {{"a", "b"}, 1, "A", "名称不能重复"},
        {{"a"}, -1, gbk("x#已删除#"), nullptr},
        {{}, -1, "   ", nullptr},
        {{"abc"}, 0, "abc", nullptr},
        {{"abc"}, 0, "ABC", nullptr},
        {{}, -1, gbk("半径"), nullptr},
    };
    // Each case starts from an empty list and a new store, so slot numbers start again from 1 and
    // names from earlier cases cannot clash.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.rows.clear();
        session.variableStore = VariableStore();  // the store owns the variables the rows show
        messages.shown.clear();
        for (const std::string& n : c.existing)
            add(n, "1");
        // The row names and slot count are taken after the setup adds, so a rejected confirm can
        // be shown to change neither.
        const auto rowsBefore = names();
        const int countBefore = session.variableStore.count();

        if (c.modifiedRow >= 0) {
            modifyRow(c.modifiedRow, c.name, "2");
        } else {
            add(c.name, "2");
        }

        // On a rejection there is exactly one warning, the dialog stays open for another try, and
        // the mode stays at modify or add as it was.
        if (c.warning != nullptr) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, gbk(c.warning));
            EXPECT_EQ(messages.shown[0].flags, kIconWarning);
            EXPECT_EQ(messages.shown[0].caption, gbk("警告"));
            EXPECT_TRUE(dialog.open);
            EXPECT_EQ(names(), rowsBefore);
            EXPECT_EQ(session.variableStore.count(), countBefore);
            EXPECT_EQ(session.dialogMode, c.modifiedRow >= 0 ? kDialogModifies : kDialogAdds);
        } else {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_FALSE(dialog.open);
            // Even after an accepted modify, the mode goes back to kDialogAdds.
            EXPECT_EQ(session.dialogMode, kDialogAdds);
            // An accepted add appends its row last; a modify keeps the row where it was.
            const int row = c.modifiedRow >= 0 ? c.modifiedRow : list.rowCount() - 1;
            EXPECT_EQ(list.rows[static_cast<std::size_t>(row)].name, c.name);
            // The row index is mapped through liveSlot, because tombstones and slot 0 make row and
            // slot numbers differ.
            const VariableRecord* record =
                session.variableStore.recordAt(session.variableStore.liveSlot(row));
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->name, c.name);
            EXPECT_EQ(record->value, 2.0);
        }
    }
}

TEST_F(VariableTableTest, ValueColumnKeepsTheBoxTextAndTheRecordItsNumber) {
    const struct {
        const char* typed;
        const char* column;
        double value;
    } cases[] = {
        {"", "0", 0.0},     {"1.5", "1.5", 1.5},    {"1.50", "1.50", 1.5},
        {"-2", "-2", -2.0}, {"1e3", "1e3", 1000.0}, {"abc", "abc", 0.0},
    };
    for (const auto& c : cases) {
        list.rows.clear();
        session.variableStore = VariableStore();  // the store owns the variables the rows show
        add("v", c.typed);
        ASSERT_EQ(list.rows.size(), 1u) << c.typed;
        EXPECT_EQ(list.rows[0].value, c.column) << c.typed;
        // On confirm the dialog's value box is also rewritten to the column text.
        EXPECT_EQ(dialog.value, c.column) << c.typed;
        EXPECT_EQ(session.variableStore.recordAt(session.variableStore.liveSlot(0))->value, c.value)
            << c.typed;
    }
}

TEST_F(VariableTableTest, ModifyFillsTheDialogAndKeepsTheSlot) {
    // Two adds open the dialog twice, so the modify below makes the third opening.
    add("abc", "1");
    add("q", "2");
    entry.type("1/3");
    list.selected = 0;
    ASSERT_TRUE(table.onRightClick());
    // Update copies the answer 1/3 of the typed entry into row 0, the record of slot 1.
    table.onUpdateChosen();  // the row shows 13 digits, the record holds the whole 1/3
    editor.onModifyClicked();
    EXPECT_EQ(openings, 3);
    EXPECT_EQ(dialog.name, "abc");
    EXPECT_EQ(dialog.value, "0.3333333333333");
    // The editor remembers both the row being edited (0) and its slot (1); these differ because
    // slots start at 1.
    EXPECT_EQ(session.editedItem, 0);
    EXPECT_EQ(session.editedSlot, 1);

    dialog.name = "ABC";
    editor.onConfirm(dialog);
    EXPECT_FALSE(dialog.open);
    EXPECT_EQ(names(), (std::vector<std::string>{"ABC", "q"}));
    EXPECT_EQ(session.variableStore.liveSlot(0), 1);
    EXPECT_EQ(session.variableStore.count(), 2);
    EXPECT_EQ(session.variableStore.recordAt(1)->name, "ABC");
    // The value text left as shown keeps the whole value: a new name rounds nothing. A value
    // typed anew is what it reads.
    EXPECT_EQ(session.variableStore.recordAt(1)->value, 1.0 / 3);
    // Here the value is typed anew, so the stored value is what "0.25" reads, and the column shows
    // the same text.
    modifyRow(0, "ABC", "0.25");
    EXPECT_EQ(session.variableStore.recordAt(1)->value, 0.25);
    EXPECT_EQ(list.rows[0].value, "0.25");
}

TEST_F(VariableTableTest, ModifyWithoutSelectionOpensNothing) {
    add("a", "1");
    list.selected = -1;
    session.dialogMode = kDialogAdds;
    editor.onModifyClicked();
    // The only opening is the earlier add's; with no row selected, Modify leaves the mode
    // untouched.
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(session.dialogMode, kDialogAdds);
}

TEST_F(VariableTableTest, DeleteTombstonesAndNewRowsTakeNewSlots) {
    add("a", "1");
    add("b", "2");
    list.selected = -1;
    table.onDeleteClicked();
    EXPECT_EQ(list.rows.size(), 2u) << "no row selected: nothing happens";

    list.selected = 0;
    table.onDeleteClicked();
    EXPECT_EQ(names(), (std::vector<std::string>{"b"}));
    // Once row 0 is deleted, "b" moves up to row 0 and keeps slot 2, while slot 1 becomes a
    // tombstone that keeps its value 1.
    EXPECT_EQ(session.variableStore.liveSlot(0), 2);
    EXPECT_EQ(session.variableStore.recordAt(1)->name, deletedMarker);
    EXPECT_EQ(session.variableStore.recordAt(1)->value, 1.0);

    add("a", "3");
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "a"}));
    // The re-added "a" goes to slot 3, and the count of 3 includes the tombstone.
    EXPECT_EQ(session.variableStore.liveSlot(1), 3);
    EXPECT_EQ(session.variableStore.count(), 3);
}

// A row that shows an infinity keeps it when modified unchanged, instead of storing the 1
// its first digit reads.
TEST_F(VariableTableTest, SpecialValuesAreStoredAsShown) {
    // The special-value text is kept in the column and read into the record as an infinity.
    add("big", "1.#INF");
    EXPECT_EQ(list.rows[0].value, "1.#INF");
    EXPECT_TRUE(std::isinf(session.variableStore.recordAt(1)->value));
    modifyRow(0, "big", list.rows[0].value);
    EXPECT_TRUE(std::isinf(session.variableStore.recordAt(1)->value));
    entry.type("var_big");
    // An entry that refers to the infinite variable evaluates to "Error".
    EXPECT_EQ(result.shown, "Error");
}

TEST_F(VariableTableTest, UpdateCopiesTheLastSuccessfulAnswer) {
    add("r", "7");
    entry.type("1.5");
    // The failed evaluation leaves ans at 1.5, the last successful answer.
    entry.type("/0");  // "Error": ans stays 1.5
    ASSERT_EQ(result.shown, "Error");
    const int changes = entry.changes;
    list.selected = 0;
    ASSERT_TRUE(table.onRightClick());
    table.onUpdateChosen();
    EXPECT_EQ(list.rows[0].value, "1.5");
    EXPECT_EQ(list.rows[0].name, "r");
    EXPECT_EQ(session.variableStore.recordAt(1)->value, 1.5);
    // Update writes only the row and record: the entry text, and so the result, stays as it was.
    EXPECT_EQ(entry.changes, changes) << "no evaluation follows";
    EXPECT_EQ(result.shown, "Error");
}

TEST_F(VariableTableTest, InsertAndDoubleClickPutTheReferenceInPlaceOfTheSelection) {
    const struct {
        int fresh;
        const char* text;
        int start, length;
        const char* after;
        const char* shown;
        int evaluations;
    } cases[] = {
        {1, "1+2", 3, 0, "var_r", "1.5", 2},
        {0, "2*", 2, 0, "2*var_r", "3", 1},
        {0, "1+2", 0, 3, "var_r", "1.5", 1},
        {0, "1+2", 0, 0, "var_r1+2", "Error", 1},  // "(1.5)1": no digits glued on
    };
    // Both ways, the menu's Insert and a double click, must give the same text, result and count
    // of evaluations.
    for (int way = 0; way < 2; ++way) {
        for (const auto& c : cases) {
            list.rows.clear();
            session.variableStore = VariableStore();  // the store owns the variables the rows show
            add("r", "1.5");
            list.selected = 0;
            entry.setText(c.text);
            entry.setSelection(c.start, c.length);
            session.freshEntry = c.fresh;
            const int changes = entry.changes;
            if (way == 0) {
                table.onInsertChosen();
            } else {
                table.onDoubleClick();
            }
            EXPECT_EQ(entry.text(), c.after) << c.text << " way " << way;
            EXPECT_EQ(result.shown, c.shown) << c.text << " way " << way;
            EXPECT_EQ(entry.changes - changes, c.evaluations) << c.text << " way " << way;
            // Inserting always ends the fresh state, whatever it was before.
            EXPECT_EQ(session.freshEntry, 0);
        }
    }
}

TEST_F(VariableTableTest, GuardStopsEveryListCommandWithoutSelection) {
    int slotFailures = 0;  // in the program, the first one ends it
    // The counting reporter proves that no command touches a slot when no row is selected.
    session.variableStore = VariableStore([&](const SlotFailure&) { ++slotFailures; });
    add("r", "1");
    list.selected = -1;
    entry.setText("2*");
    entry.setSelection(2, 0);
    const int changes = entry.changes;
    // Without a selection the right click reports false, so no menu is offered.
    EXPECT_FALSE(table.onRightClick());
    table.onDoubleClick();
    table.onDeleteClicked();
    table.onUpdateChosen();  // the menu's commands, should one arrive without a row
    table.onInsertChosen();
    EXPECT_EQ(slotFailures, 0);
    EXPECT_EQ(entry.changes, changes);
    EXPECT_EQ(entry.text(), "2*");
    EXPECT_EQ(list.rows.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(VariableTableTest, FindRowIgnoresLetterCase) {
    add("Alpha", "1");
    add(gbk("半径"), "2");
    // findRow gives the row index of a name matched without regard to case; a mere prefix such as
    // "alph" does not match and gives -1.
    EXPECT_EQ(findRow(session.variableStore, "ALPHA"), 0);
    EXPECT_EQ(findRow(session.variableStore, gbk("半径")), 1);
    EXPECT_EQ(findRow(session.variableStore, "alph"), -1);
}

}  // namespace
}  // namespace qalcor
