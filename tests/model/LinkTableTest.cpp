/*
 * Checks CLinkTable, both on its own and bound to a program. A new table leaves every channel in
 * its own group, and group names follow the side's channel labels. Linked records come back in
 * index order without the channel asked about. reset keeps the bindings, and members that were
 * never bound are left out.
 */
#include "model/Audio_Data.h"
#include "model/LinkTable.h"

#include <gtest/gtest.h>

TEST(LinkTable, NewTableLinksNoChannel)
{
    // A default table holds each channel in the group of its own index, so no channel is linked
    // and no linked list has entries.
    CLinkTable table;
    for (int n = 0; n < DataDefine::kInputCount; ++n) {
        EXPECT_EQ(table.inputGroup(n), n);
        EXPECT_FALSE(table.inputIsLinked(n)) << "input " << n;
        EXPECT_TRUE(table.inputsLinkedTo(n).empty());
    }
    for (int n = 0; n < DataDefine::kOutputCount; ++n) {
        EXPECT_EQ(table.outputGroup(n), n);
        EXPECT_FALSE(table.outputIsLinked(n)) << "output " << n;
        EXPECT_TRUE(table.outputsLinkedTo(n).empty());
    }
}

TEST(LinkTable, GroupNames)
{
    EXPECT_EQ(CLinkTable::inputGroupName(0), "Link A");
    EXPECT_EQ(CLinkTable::inputGroupName(3), "Link D");
    EXPECT_EQ(CLinkTable::outputGroupName(0), "Link 1");
    EXPECT_EQ(CLinkTable::outputGroupName(7), "Link 8");
    // groups beyond the side's channels have no name
    EXPECT_EQ(CLinkTable::inputGroupName(4), "");
    EXPECT_EQ(CLinkTable::outputGroupName(-1), "");
}

TEST(LinkTable, LinkedRecordsComeInIndexOrderWithoutTheChannelItself)
{
    CAudio_Data program;
    CLinkTable &table = program.links;
    // Outputs 5 and 3 join group 1, which output 1 already heads, so asking for output 1 yields 3
    // and then 5, sorted by index rather than by join order.
    table.setOutputGroup(5, 1);
    table.setOutputGroup(3, 1);
    const auto linked = table.outputsLinkedTo(1);
    ASSERT_EQ(linked.size(), 2u);
    EXPECT_EQ(linked[0], &program.output(3));
    EXPECT_EQ(linked[1], &program.output(5));
    EXPECT_TRUE(table.outputIsLinked(5));
    // Output 0 shares no group, so it is not linked.
    EXPECT_FALSE(table.outputIsLinked(0));

    table.reset();
    EXPECT_TRUE(table.outputsLinkedTo(1).empty());
    // reset keeps the records bound
    table.setInputGroup(1, 0);
    ASSERT_EQ(table.inputsLinkedTo(0).size(), 1u);
    EXPECT_EQ(table.inputsLinkedTo(0)[0], &program.input(1));
}

TEST(LinkTable, UnboundMembersAreNotFollowed)
{
    // A group member whose record was never bound must not be handed out.
    CLinkTable table;
    CAudio_InData a;
    table.bindInput(0, &a);
    table.setInputGroup(1, 0);
    EXPECT_TRUE(table.inputIsLinked(0));
    // Input 0 counts as linked because input 1 is in its group, yet the list from input 0 is empty
    // because input 1 has no bound record.
    EXPECT_TRUE(table.inputsLinkedTo(0).empty());
    ASSERT_EQ(table.inputsLinkedTo(1).size(), 1u);
    EXPECT_EQ(table.inputsLinkedTo(1)[0], &a);
}
