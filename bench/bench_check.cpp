// The problem list of a whole project: all 128 pages of 1023 bytes each, as `quelmo check` and
// the problem panel check them; and the problem list of a long design in the assist editor,
// checked again after every change.
#include <benchmark/benchmark.h>

#include "check/design_check.h"
#include "check/problems.h"
#include "core/gbk.h"

namespace {

using namespace quelmo;

// A project whose 24-pixel small library holds the characters its pages draw, with 8 pictures
// and pages of text, shapes, pictures, buttons and menus; a few statements on each page are
// faulty, so problems are found and reported too.
check::Facts Project() {
    check::Facts f;
    const int sizes[4] = {24, 32, 48, 64};
    for (size_t i = 0; i < 4; ++i) f.fonts.sizes[i].size = sizes[i];
    check::SizeFonts& s24 = f.fonts.sizes[0];
    s24.hz_set_up = s24.asc_set_up = true;
    s24.hz_chars = Utf8ToGbk("彩色串口屏菜单");
    for (size_t i = 0; i + 1 < s24.hz_chars.size(); i += 2)
        s24.indexed_pairs.set(static_cast<unsigned char>(s24.hz_chars[i]) * 256u + static_cast<unsigned char>(s24.hz_chars[i + 1]));
    for (int c = 0x20; c <= 0x7E; ++c) s24.indexed_codes.set(static_cast<size_t>(c));
    for (int n = 1; n <= 8; ++n) f.pictures.set(static_cast<size_t>(n));
    f.picture_count = 8;
    const std::vector<std::string> statements = {
        "CLS(0);", "BOXF(0,0,320,44,3);", "SBC(3);", "DS24(8,6,'彩色串口屏',15);", "PIC(232,2,1);",
        "DS16(8,84,'汉字显示 ABC 123',4);", "BTN(1,176,128,312,164,1,130);", "LABL(24,20,10,200,'菜单',15,1);",
        "MENU(16,44,200,36,24,6,40,24,0,4,2,0);", "BS16(0,100,219,4,'段落显示',1);", "CPIC(0,0,3,10,10,80,80);",
        "SXY(100,20);", "BOX(0,0,100,100,1);", "SXY(0,0);", "PIC(0,0,12);", "DS24(0,0,'龙',1);", "CLS(70);",
    };
    f.pages.assign(128, "");
    for (size_t n = 0; n < f.pages.size(); ++n) {
        std::string& page = f.pages[n];
        for (size_t i = n; page.size() + 24 < 1023; ++i) page += Utf8ToGbk(statements[i % statements.size()]) + "\r\n";
        page.resize(1023, ' ');
    }
    return f;
}

void BM_ProblemListOf128FullPages(benchmark::State& state) {
    const check::Facts facts = Project();
    size_t found = 0;
    for (auto _ : state) {
        const auto problems = check::CheckPages(facts);
        found = problems.size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(found);
}
BENCHMARK(BM_ProblemListOf128FullPages)->Unit(benchmark::kMillisecond);

// A design grown by copy and paste to N code lines, two of every three with a problem (a picture
// the project lacks, a character the font lacks): every problem is numbered by its code line,
// which must not cost a walk over the whole design each.
void BM_ProblemListOfLongDesign(benchmark::State& state) {
    const check::Facts facts = Project();
    DesignState design;
    const std::vector<std::string> lines = {Utf8ToGbk("PIC(0,0,99);"), Utf8ToGbk("DS24(0,0,'龙',1);"), "BOX(0,0,9,9,1);"};
    for (int64_t i = 0; i < state.range(0); ++i) design.lines.push_back(lines[static_cast<size_t>(i) % lines.size()]);
    size_t found = 0;
    for (auto _ : state) {
        const auto problems = check::CheckDesign(facts, 0, design);
        found = problems.size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(found);
}
BENCHMARK(BM_ProblemListOfLongDesign)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
