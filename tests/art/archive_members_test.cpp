// The member list the build packs from agrees with what the converter checks and the show opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "assets/font.h"
#include "tools/art/archive_members.h"
#include "tools/art/member_rules.h"
#include "support/scratch_directory.h"

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

// Reads the list in the source tree. A missing list comes back empty instead of as an error, and
// then the test of the font and the text fails, as each wants one name.
std::vector<ArchiveMember> listed_members() {
    return read_archive_members(std::string(VINTRELL_SOURCE_DIR "/") + archive_members_file);
}

// Keeps the list's order and any repeated name, so the matchers also notice a member listed twice.
std::vector<std::string> names_of_kind(const std::vector<ArchiveMember>& members, const std::string& kind) {
    std::vector<std::string> names;
    for (const ArchiveMember& member : members) {
        if (member.kind == kind) {
            names.push_back(member.name);
        }
    }
    return names;
}

}  // namespace

// The match ignores order but pairs names one to one, so a picture without rules and rules without
// a picture both fail.
TEST(ArchiveMembers, EveryListedPictureHasRulesAndEveryRuleIsForAListedPicture) {
    std::vector<std::string> ruled;
    for (const PictureRules& rules : picture_rules()) {
        ruled.push_back(rules.member);
    }
    EXPECT_THAT(names_of_kind(listed_members(), "picture"), UnorderedElementsAreArray(ruled));
}

TEST(ArchiveMembers, TheFontAndTheTextAreTheMembersTheShowLoads) {
    const std::vector<ArchiveMember> members = listed_members();
    EXPECT_THAT(names_of_kind(members, "font"), ElementsAre(font_member));
    EXPECT_THAT(names_of_kind(members, "text"), ElementsAre(scroll_text_member));
}

TEST(ArchiveMembers, CommentsAndBlankLinesAreSkipped) {
    const ScratchDirectory directory;
    const std::string path = (directory.path() / "members.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which writes the text out
    // before it is read back.
    std::ofstream(path) << "# a comment\n\npicture a.map\n#font b.map\nfont c.map\n";
    const std::vector<ArchiveMember> members = read_archive_members(path);
    // Four lines carry text, but a # at the start drops its line even with no space after it, so
    // b.map is left out.
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].kind, "picture");
    EXPECT_EQ(members[0].name, "a.map");
    EXPECT_EQ(members[1].kind, "font");
    EXPECT_EQ(members[1].name, "c.map");
    std::remove(path.c_str());
    EXPECT_TRUE(read_archive_members(path).empty());
}
