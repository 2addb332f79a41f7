/*
 * Drives a Tmakefont through one font build. For each size it first makes the ASCII set and, where
 * no full font is chosen, a small Chinese set into the shared mini font buffers; then it writes
 * the mini font, builds the full fonts that were asked for, and commits every output file together
 * through FileSet. Each drawing step ends with a check that the face really drew, and any failure
 * returns before the commit, leaving the old files in place.
 */
#include "fonts/build_run.h"

#include "core/file_write.h"
#include "core/gbk.h"
#include "flash/layout.h"
#include "fonts/canvas.h"
#include "fonts/settings.h"
#include "fonts/tmakefont.h"
#include "core/hashtable.h"

namespace quelmo {
namespace {

using fontset::Key;

// Only a CR that is directly followed by an LF is dropped; a lone CR is kept. For example,
// "a\r\nb\rc" becomes "a\nb\rc".
std::string WithoutCrLf(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        else
            out.push_back(text[i]);
    }
    return out;
}

class Run {
public:
    Run(Tmakefont& mf, const THashTable& store, const std::filesystem::path& dir, const FontBuildEvents& ev)
        : mf_(mf), store_(store), dir_(dir), ev_(ev) {}

    Status All() {
        // The refused combination is rejected before the Tmakefont is touched.
        if (store_.GetInt(Key("hz", 48, "bf")) == fontset::kHzGbk) return Error{fontset::kNoGbk48};
        mf_.progress = ev_.progress;
        mf_.ResetBuffers();
        // The small libraries are written one after another into a single stream that starts at
        // the mini glyph region.
        mf_.data_pos = static_cast<int32_t>(flash::kMiniGlyphs);
        for (int n : fontset::kSizes) {
            Progress(n == 24 || n == 48 ? 0 : 100);
            if (auto s = Asc(n); !s) return s;
            if (auto s = SmallLibrary(n); !s) return s;
            Pump();
        }
        Progress(0);
        if (auto s = mf_.WriteMiniFont(files_, dir_); !s) return s;
        Progress(100);
        Pump();
        if (store_.GetInt("hz16bf") == fontset::kGbk16On)
            if (auto s = Full(16, fontset::kDefaultFace, Tmakefont::kSetGbk); !s) return s;
        for (int n : fontset::kSizes) {
            const int set = store_.GetInt(Key("hz", n, "bf"));
            if (set == 0) continue;
            // The selector passed is the configured set plus 2, the same offset that SmallLibrary
            // uses.
            if (auto s = Full(n, store_.GetValue(Key("hz", n, "zt")), set + 2); !s) return s;
            Progress(100);
            Pump();
        }
        mf_.progress = nullptr;
        // Only a build that made every file replaces the old ones, all together.
        return files_.Commit();
    }

    Status Gbk16() {
        mf_.progress = ev_.progress;
        if (auto s = Full(16, fontset::kDefaultFace, Tmakefont::kSetGbk); !s) return s;
        return files_.Commit();
    }

private:
    void Log(const std::string& line) {
        if (ev_.log) ev_.log(line);
    }
    void Progress(int p) {
        if (ev_.progress) ev_.progress(p);
    }
    void Pump() {
        if (ev_.pump) ev_.pump();
    }
    void LogFace() {
        Log("使用字体:" + GbkToUtf8(mf_.face_name));
        // fontconfig may have matched another installed face for the name.
        Log("实际字体:" + mf_.UsedFace());
    }
    void LogChineseFit() {
        LogFace();
        Log("自动使用参数: 大小:" + std::to_string(mf_.font_height) + " X偏:" + std::to_string(mf_.x_offset) +
            " Y偏:" + std::to_string(mf_.y_offset));
    }

    // A face that could not draw what this step asked of it fails the build: its glyphs would be
    // blank. The old font files stay, since the files are placed only at the end.
    Status FaceDrew() {
        const MonoCanvas::DrawCheck& c = mf_.Canvas().Check();
        const std::string face = GbkToUtf8(mf_.face_name);
        if (!c.unopened.empty()) return Error{"the face " + face + " cannot be opened (" + c.unopened + "): it is damaged or cut short", 1};
        if (c.failed > 0)
            return Error{"the face " + face + " (" + mf_.UsedFace() + ") cannot draw: " + std::to_string(c.failed) +
                             " of its glyphs are damaged",
                         1};
        // The blank check applies only when something was drawn, so an empty character list does
        // not fail.
        if (c.drawn > 0 && c.inked == 0)
            return Error{"the face " + face + " (" + mf_.UsedFace() + ") cannot draw: every glyph came out blank", 1};
        return {};
    }

    Status Asc(int n) {
        mf_.Canvas().ResetDrawCheck();
        // The index region is chosen by n / 8; for size 16 that is entry 2.
        mf_.index_pos = Tmakefont::kIndexRegions[n / 8];
        Log("开始生成" + std::to_string(n) + "点阵的asc字符");
        mf_.size = n;
        mf_.face_name = store_.GetValue(Key("asc", n, "zt"));
        mf_.mode = store_.GetInt(Key("asc", n, "dk")) == 1 ? Tmakefont::kModeSameWidth : Tmakefont::kModeProportional;
        mf_.FitAsc();
        LogFace();
        Log("自动使用参数: 宽:" + std::to_string(mf_.font_width) + " 高:" + std::to_string(mf_.font_height) +
            " X偏:" + std::to_string(mf_.x_offset) + " Y偏:" + std::to_string(mf_.y_offset));
        mf_.selector = store_.GetInt(Key("asc", n, "bf"));
        mf_.chars = WithoutCrLf(store_.GetValue(Key("asc", n, "memo")));
        if (auto s = mf_.BuildCharSet(); !s) return s;
        if (auto s = FaceDrew(); !s) return s;
        Log("生成完成");
        return {};
    }

    Status SmallLibrary(int n) {
        const int set = store_.GetInt(Key("hz", n, "bf"));
        // A size with a full font chosen (set above 0) gets no small library.
        if (set > 0) return {};
        mf_.Canvas().ResetDrawCheck();
        Log("开始生成" + std::to_string(n) + "点阵的汉字");
        mf_.size = n;
        mf_.face_name = store_.GetValue(Key("hz", n, "zt"));
        mf_.mode = Tmakefont::kModeChinese;
        mf_.FitChinese();
        LogChineseFit();
        mf_.selector = set + 2;
        mf_.chars = WithoutCrLf(store_.GetValue(Key("hz", n, "memo")));
        if (auto s = mf_.BuildCharSet(); !s) return s;
        if (auto s = FaceDrew(); !s) return s;
        Log("生成完成");
        return {};
    }

    Status Full(int n, const std::string& face, int selector) {
        // The buffers are reset first, so each full font file holds only its own glyphs.
        mf_.ResetBuffers();
        mf_.Canvas().ResetDrawCheck();
        Log("开始生成" + std::to_string(n) + "点阵的汉字");
        mf_.size = n;
        mf_.face_name = face;
        mf_.mode = Tmakefont::kModeChinese;
        mf_.FitChinese();
        LogChineseFit();
        mf_.selector = selector;
        if (auto s = mf_.BuildCharSet(); !s) return s;
        if (auto s = FaceDrew(); !s) return s;
        mf_.output_name = "hz" + std::to_string(n);
        if (auto s = mf_.WriteFullFont(files_, dir_); !s) return s;
        Log("生成完成");
        return {};
    }

    Tmakefont& mf_;
    const THashTable& store_;
    std::filesystem::path dir_;
    const FontBuildEvents& ev_;
    FileSet files_;
};

}  // namespace

Status RunFontBuild(Tmakefont& mf, const THashTable& store, const std::filesystem::path& workspace,
                    const FontBuildEvents& events) {
    Run run(mf, store, workspace, events);
    Status s = run.All();
    // All can return early with progress still set, so it is cleared here whatever the outcome.
    mf.progress = nullptr;
    return s;
}

}  // namespace quelmo

namespace quelmo {

Status RunGbk16Build(Tmakefont& mf, const std::filesystem::path& workspace, const FontBuildEvents& events) {
    // Gbk16 never reads the store, so an empty table is enough.
    THashTable none;
    Run run(mf, none, workspace, events);
    Status s = run.Gbk16();
    mf.progress = nullptr;
    return s;
}

}  // namespace quelmo
