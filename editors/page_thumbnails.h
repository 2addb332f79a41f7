#pragma once
// The page overview's thumbnails: every stored page drawn on its own over the project's flash
// image at the module's resolution (the run of `quelmo page render`), then scaled down by a whole
// factor, each thumbnail pixel the average of the block it stands for. A thumbnail is drawn again
// only when its page text, the text of a page its menu draws from, the image's contents or the
// sizes change; a refresh with many pages to draw shares them out over worker threads.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flash/layout.h"

namespace quelmo {

class THashTable;
class Trom;

struct PageThumbnail {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xFFRRGGBB, row after row
    bool empty = true;             // the page has no statements: the overview dims it
};

struct ThumbnailSize {
    int screen_width = 320;  // the module's resolution
    int screen_height = 240;
    int max_width = 160;     // the thumbnail fits in this; at the screen's size it is the screen
    int max_height = 120;
};

class PageThumbnails {
public:
    // Pages drawn at one refresh from which worker threads are worth their start.
    static constexpr int kThreadedFrom = 4;

    explicit PageThumbnails(const Trom& rom);
    ~PageThumbnails();

    void SetSize(const ThumbnailSize& size);
    const ThumbnailSize& Size() const { return size_; }
    // Threads a refresh may use; 0 (the default) takes one a core, up to 8.
    void SetThreads(int threads) { threads_ = threads; }

    // The image was built again: its contents are compared with the last ones at the next refresh.
    void ImageRebuilt() { image_checked_ = false; }
    // Brings the 128 thumbnails up to date with the pages in `store` (pgcn0..pgcn127) and returns
    // the pages drawn (0..127). The image must not change while this runs.
    std::vector<int> Refresh(const THashTable& store);
    // Thumbnail of page n (0..127); empty of pixels until a refresh drew it.
    const PageThumbnail& At(int n) const { return thumbs_[static_cast<size_t>(n)]; }

    // The contents of the image that drawing reads: all of it but the build time stamp and the
    // page table (the screen reads the pages from the store). After a build only the parts it
    // wrote are read (Trom::Written): the rest reads FF, and its hash is known beforehand.
    static uint64_t ImageFingerprint(const Trom& rom, int threads = 1);

private:
    struct Worker;
    int ThreadCount() const;
    void Draw(Worker& worker, int n, const std::string& text);

    const Trom& rom_;
    ThumbnailSize size_;
    int threads_ = 0;
    bool image_checked_ = false;
    uint64_t image_ = 0;
    std::array<PageThumbnail, flash::kPageCount> thumbs_;
    // The page texts last seen, with the pages their menus read (as the workers' store holds them).
    std::array<std::string, flash::kPageCount> texts_;
    std::array<std::vector<int>, flash::kPageCount> menus_;
    // What each thumbnail was drawn from: its text, then the texts of its menu's pages.
    std::array<std::string, flash::kPageCount> drawn_from_;
    std::array<bool, flash::kPageCount> drawn_{};
    uint64_t drawn_image_ = 0;
    ThumbnailSize drawn_size_;
    std::unique_ptr<THashTable> pages_;  // the pages the workers' menus read
    std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace quelmo
