// The status list: rows own their records, and a flagged record's row is
// drawn on its band, also when selected.
#include <gtest/gtest.h>

#include <memory>

#include "support/golden.h"
#include "widgets/list_fixture.h"
#include "widgets/lists/statuslist.h"

namespace {

using widgettest::ListTest;

// Counts the records alive.
class CountedRecord : public CStatusRecord {
public:
    explicit CountedRecord(int* alive) : m_alive(alive) { ++*m_alive; }
    ~CountedRecord() override { --*m_alive; }

private:
    int* m_alive;
};

class StatusListTest : public ListTest {
protected:
    // Replaces the base fixture's list with a status list. The old list leaves the page before it
    // is deleted and both pointers to it are nulled, so neither the fixture nor the page keeps a
    // pointer to freed memory.
    StatusListTest() {
        page->RemoveChild(list);
        delete list;
        list = nullptr;
        page->list = nullptr;
        statusList = new CStatusList(page, CZVRect(kListX, kListY, 240, 110), 2, 42);
        page->AddChild(statusList);
        statusList->SetColumnTitle(0, "Name");
        statusList->SetColumnTitle(1, "Value");
    }
    // The flag is set before the move, because the record belongs to the list afterwards and only
    // the row may be used here.
    CStatusRow* Add(const char* name, const char* value, int flagged) {
        auto record = std::make_unique<CountedRecord>(&alive);
        record->SetFlagged(flagged);
        CStatusRow* row = statusList->AddStatusRow(std::move(record));
        row->SetText(0, name);
        row->SetText(1, value);
        return row;
    }

    CStatusList* statusList;
    int alive = 0;
};

TEST_F(StatusListTest, RecordsGoWithTheirRows) {
    // If RemoveAll left records behind, the second round would count 4 instead of 2.
    for (int round = 0; round < 3; ++round) {
        statusList->RemoveAll(false);
        Add("Attic", "104", 0);
        Add("Freezer", "5", 1);
        EXPECT_EQ(alive, 2);
    }
    // Index 1 is Freezer, added with flag 1; index 2 is one past the end and gives null.
    EXPECT_EQ(statusList->GetRecordAt(1)->IsFlagged(), 1);
    EXPECT_EQ(statusList->GetRecordAt(2), nullptr);
    // Row 0 takes its record with it, so 2 becomes 1; deleting the list then frees the other.
    statusList->RemoveItemAt(0);
    EXPECT_EQ(alive, 1);
    page->RemoveChild(statusList);
    delete statusList;
    EXPECT_EQ(alive, 0);
}

TEST_F(StatusListTest, FlaggedRowsStandOnTheirBandAlsoWhenSelected) {
    Add("Attic", "104\xB0", 0);
    Add("Basement", "55 %", 1);
    Add("Freezer", "5\xB0", 1);
    // The picture thus holds an unflagged row, a flagged one, and one both flagged and selected.
    statusList->SelectIndex(2, false);
    harness.PaintAll();
    EXPECT_TRUE(testsupport::MatchesGolden(harness.Capture(), "status_list_row"));
}

}  // namespace
