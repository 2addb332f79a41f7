/*
 * Tests how unsaved editor work is saved and restored: it is encoded as a text record and decoded
 * back, picked out of the live design document, edit area and page editor, written to and removed
 * from a work folder, and matched to the project it was made for. `WorkToKeep` decides what is
 * worth keeping, `KeepWork`/`ReadKeptWork`/`DropKeptWork` handle the file, and `RestoreKeptWork`
 * puts a read copy back into the editors. The last test kills a writer process mid-write, then
 * takes the folder's `WorkdirLock` and runs `RecoverWorkdir` before reading. Only after that
 * recovery must the copy be whole and no temporary file be left.
 */
#include "editors/kept_work.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "core/file_write.h"
#include "core/gbk.h"
#include "core/hashtable.h"
#include "core/workdir_lock.h"
#include "editors/edit_area.h"
#include "editors/pages.h"
#include "editors/statement_help.h"
#include "project/recovery.h"
#include "support/scratch_dir.h"
#include "support/screen.h"

namespace quelmo {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Builds work holding only a design; a current line that is not negative is also the only selected
// line, while -1 leaves nothing selected, no group open and no edit text.
KeptWork Design(Lines lines, int current) {
    KeptWork w;
    std::vector<int> selected;
    if (current >= 0) selected.push_back(current);
    w.design = DesignState{std::move(lines), current, false, {}, selected};
    return w;
}

// Every field survives, whatever bytes its text holds: line breaks, record names, GBK.
TEST(KeptWork, EncodingKeepsEveryField) {
    KeptWork group = Design({"SXY(0,0)", "BOX(0,0,9,9,1)", "PS(1,1,1)"}, 1);
    group.design->selected = {0, 1, 2};
    group.design->group_open = true;
    group.design->group = {"CLS(0);", "SXY(10,20);", "PS(1,1,1);"};
    group.project = "/home/u/my proj.gpu";
    KeptWork edit;
    // The edit text mixes GBK bytes with line breaks and a line that reads like part of the
    // record, so the encoding cannot rely on line breaks to find a field's end.
    edit.edit = "CLS(0);\r\nDS12(0,0,'" + Utf8ToGbk("中文") + "\nend 0\n',1);";
    edit.edit_exact = false;
    // An empty edit string differs from no edit at all, and the design lines include an empty one,
    // one with a break inside and one that looks like a record line.
    KeptWork both = Design({"", "line 3\nline 4", "end 0"}, -1);
    both.edit = "";
    for (const KeptWork& w : {group, edit, both, Design({}, -1)}) {
        Result<KeptWork> back = DecodeKeptWork(EncodeKeptWork(w));
        ASSERT_TRUE(back) << back.error().message;
        EXPECT_EQ(*back, w);
    }
}

// A copy cut anywhere, or changed where it matters, is refused rather than half taken.
TEST(KeptWork, DamagedCopiesAreRefused) {
    KeptWork w = Design({"CLS(0)", "BOX(0,0,9,9,1)"}, 1);
    w.edit = "CLS(0);";
    const std::string good = EncodeKeptWork(w);
    // Every strict prefix, from the empty string up to one byte short, must fail to decode.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(DecodeKeptWork(std::string_view(good).substr(0, cut))) << "cut at " << cut;
    // Changes the first occurrence of `from` in the good copy.
    auto with = [&](std::string_view from, std::string_view to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Each damaged copy changes a count, an index, a field name or the header's version, or adds a
    // trailing byte.
    for (const std::string& bad : {with("line 6\n", "line 60\n"), with("selected 1\n1", "selected 1\n2"),
                                   with("current 1\n1", "current 1\n7"),
                                   with("design 1\n2", "design 1\n3"), with("exact", "xxact"), good + "x",
                                   with("quelmo unsaved work 1", "quelmo unsaved work 2")})
        EXPECT_FALSE(DecodeKeptWork(bad)) << bad;
}

// What is worth keeping: an edited design, and an edit area no page holds.
TEST(KeptWork, KeepsAnEditedDesignAndAnEditAreaNoPageHolds) {
    test::Screen screen(320, 240);
    DesignDocument doc(screen.cmd, screen.editor);
    EditArea edit;
    THashTable store;
    PageEditor pages(store);
    // An empty store gives the page editor no stored page text, so at first no page matches the
    // edit area's text.
    pages.Rebuild();

    EXPECT_TRUE(WorkToKeep(doc, edit, pages, {}).Empty()) << "nothing typed yet";
    doc.Load("CLS(0);BOX(0,0,9,9,1);");
    EXPECT_TRUE(WorkToKeep(doc, edit, pages, {}).Empty()) << "a design just loaded is not edited";
    doc.Select(1);
    ParameterGrid grid;
    doc.FillGrid(1, grid);  // the line's help shown: the design is edited
    KeptWork w = WorkToKeep(doc, edit, pages, "/p/a.gpu");
    ASSERT_TRUE(w.design);
    EXPECT_EQ(w.design->lines, (Lines{"CLS(0)", "BOX(0,0,9,9,1)"}));
    EXPECT_EQ(w.design->current, 1);
    EXPECT_EQ(w.project, "/p/a.gpu");
    // The edit area still holds its initial text, which is not kept.
    EXPECT_FALSE(w.edit);

    edit.SetText(doc.EndDesign());
    w = WorkToKeep(doc, edit, pages, {});
    EXPECT_FALSE(w.design) << "an ended design lives on in the edit area";
    ASSERT_TRUE(w.edit) << "the ended design is not stored yet";
    // Page index 3 is the fourth page, so the ended design is stored as page 4.
    pages.Choose(3);
    ASSERT_TRUE(pages.Save(edit.Text(), "p4"));
    EXPECT_TRUE(WorkToKeep(doc, edit, pages, {}).Empty()) << "stored as page 4";
    // The page's laid-out text, as `Choose` returns it, also counts as held by that page.
    edit.SetText(pages.Choose(3).text);
    EXPECT_TRUE(WorkToKeep(doc, edit, pages, {}).Empty()) << "page 4 laid out for editing";
    // Any change that makes the text match no stored page makes it worth keeping again.
    edit.SetText(edit.Text() + "PS(1,1,1);");
    EXPECT_TRUE(WorkToKeep(doc, edit, pages, {}).edit);
}

// On disk: kept, read back, put back into the editors as they were, and removed.
TEST(KeptWork, KeptReadRestoredAndDropped) {
    test::ScratchDir dir;
    EXPECT_FALSE(ReadKeptWork(dir.path()));
    KeptWork w = Design({"CLS(0)", "SXY(0,0)", "BOX(0,0,9,9,1)"}, 2);
    w.design->group_open = true;
    w.design->group = {"CLS(1);", "SXY(10,20);", ""};
    w.edit = "CLS(0);?";
    w.edit_exact = false;
    ASSERT_TRUE(KeepWork(dir.path(), w));
    std::optional<KeptWork> back = ReadKeptWork(dir.path());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, w);

    test::Screen screen(320, 240);
    DesignDocument doc(screen.cmd, screen.editor);
    EditArea edit;
    // The restored document counts as dirty, so the next keep writes it again; the edit area also
    // gets back its exact flag.
    RestoreKeptWork(*back, doc, screen.editor, edit);
    EXPECT_EQ(doc.State(), *w.design);
    EXPECT_TRUE(doc.Dirty());
    EXPECT_EQ(edit.Text(), "CLS(0);?");
    EXPECT_FALSE(edit.Exact());

    // A file that starts like a record but stops partway must be refused as a whole.
    test::WriteFile(dir / std::string(kKeptWorkFile), "quelmo unsaved work 1\nproject 3\nabc\n");
    EXPECT_FALSE(ReadKeptWork(dir.path())) << "damaged";
    ASSERT_TRUE(KeepWork(dir.path(), w));
    // Keeping empty work removes the file instead of writing an empty record.
    ASSERT_TRUE(KeepWork(dir.path(), KeptWork{}));
    EXPECT_FALSE(fs::exists(dir / std::string(kKeptWorkFile))) << "nothing left to keep";
    ASSERT_TRUE(KeepWork(dir.path(), w));
    DropKeptWork(dir.path());
    EXPECT_FALSE(fs::exists(dir / std::string(kKeptWorkFile)));
}

TEST(KeptWork, BelongsToTheProjectItWasMadeFor) {
    test::ScratchDir dir;
    fs::create_directories(dir / "sub");
    test::WriteFile(dir / "a.gpu", "x");
    KeptWork w;
    w.project = (dir / "a.gpu").string();
    // The path is compared after resolving "..", which holds because both `sub` and `a.gpu` exist;
    // work with no project matches only an empty path.
    EXPECT_TRUE(KeptFor(w, dir / "sub" / ".." / "a.gpu"));
    EXPECT_FALSE(KeptFor(w, dir / "b.gpu"));
    EXPECT_FALSE(KeptFor(w, {}));
    EXPECT_TRUE(KeptFor(KeptWork{}, {}));
    EXPECT_FALSE(KeptFor(KeptWork{}, dir / "a.gpu"));
}

// A program killed at any moment while it keeps its work leaves a whole copy, old or new, and
// the next program that takes the folder removes the half-written rest.
TEST(KeptWork, AKillWhileKeepingLeavesAWholeCopy) {
    test::ScratchDir dir;
    // A fixed seed makes the kill delays the same on every run.
    std::mt19937 random(7);
    bool seen_copy = false;
    for (int round = 0; round < 20; ++round) {
        // The child process only writes; the parent kills it and checks what was left.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Ever longer designs, each line naming the count, so a mixed copy shows.
            for (int n = 1;; n = n % 2000 + 1) {
                // n runs 1, 2, ..., 2000 and then back to 1, and every part of the record names n:
                // n lines each holding n, current n-1 and n*50 edit bytes.
                KeptWork w = Design(Lines(static_cast<size_t>(n), "BOX(0,0," + std::to_string(n) + ",9,1)"), n - 1);
                w.edit = std::string(static_cast<size_t>(n) * 50, 'x');
                // A failed write ends the child with code 3 instead of by a signal, which the
                // parent reports below.
                if (!KeepWork(dir.path(), w)) _exit(3);
            }
        }
        // The kill comes after 2 to about 32 milliseconds, at a random point in some write.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own";

        // Recovery needs the folder's lock; it removes what a killed writer left half written.
        Result<WorkdirLock> lock = WorkdirLock::Take(dir.path());
        ASSERT_TRUE(lock);
        RecoverWorkdir(*lock);
        std::optional<KeptWork> kept = ReadKeptWork(dir.path());
        // Finding no copy is allowed only until some round has left one, since a kept copy may be
        // replaced only by a whole new one.
        if (!kept) {
            EXPECT_FALSE(seen_copy) << "a kept copy is only ever replaced by a whole one";
            continue;
        }
        seen_copy = true;
        ASSERT_TRUE(kept->design);
        // Every field is checked against the same n taken from the line count, so a copy mixing
        // two writes fails.
        const size_t n = kept->design->lines.size();
        EXPECT_EQ(kept->design->current, static_cast<int>(n) - 1);
        for (const std::string& line : kept->design->lines) EXPECT_EQ(line, "BOX(0,0," + std::to_string(n) + ",9,1)");
        EXPECT_EQ(kept->edit->size(), n * 50);
        for (const auto& e : fs::directory_iterator(dir.path()))
            EXPECT_FALSE(IsTemporaryName(e.path().filename().string())) << e.path();
    }
}

}  // namespace
}  // namespace quelmo
