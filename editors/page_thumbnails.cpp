#include "editors/page_thumbnails.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>

#include "core/hashtable.h"
#include "display/framebuffer.h"
#include "display/stored_page.h"
#include "display/tcmd.h"
#include "flash/trom.h"

namespace quelmo {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// The page numbers (1..128) the MENU statements of `text` take their items from: their
// eleventh argument, read as the interpreter reads it.
std::vector<int> MenuPages(Tcmd& reader, std::string_view text) {
    std::vector<int> pages;
    Tcmd::ForEachStatement(text, [&](std::string_view statement) {
        if (Tcmd::StatementName(statement) != "MENU") return;
        reader.SetStatement(statement);
        reader.SetPos(6);
        for (int i = 0; i < 10; ++i) reader.ReadInt();
        const int pg = reader.ReadInt();
        if (pg >= 1 && pg <= flash::kPageCount) pages.push_back(pg);
    });
    return pages;
}

// 64-bit words mixed in four independent lanes, so the multiplications overlap.
uint64_t HashBytes(const uint8_t* p, size_t n, uint64_t seed) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    uint64_t h[4] = {seed, seed ^ 0x632BE59BD9B4E019ull, seed + 0x85EBCA77C2B2AE63ull, ~seed};
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int lane = 0; lane < 4; ++lane) {
            uint64_t w;
            std::memcpy(&w, p + i + 8 * lane, 8);
            h[lane] = (h[lane] ^ w) * kMul;
            h[lane] ^= h[lane] >> 29;
        }
    for (; i < n; ++i) h[0] = (h[0] ^ p[i]) * kMul;
    uint64_t out = n;
    for (uint64_t lane : h) out = (out ^ lane) * kMul, out ^= out >> 31;
    return out;
}

}  // namespace

struct PageThumbnails::Worker {
    Worker(const Trom& rom, const THashTable* pages, int width, int height) : cmd(rom), screen(width, height) {
        cmd.Screen().SetSurface(screen.View());
        cmd.SetPages(pages);
    }
    Tcmd cmd;
    PixelBuffer screen;
};

PageThumbnails::PageThumbnails(const Trom& rom) : rom_(rom), pages_(std::make_unique<THashTable>()) {}


PageThumbnails::~PageThumbnails() = default;

void PageThumbnails::SetSize(const ThumbnailSize& size) {
    size_ = size;
    size_.screen_width = std::max(size_.screen_width, 1);
    size_.screen_height = std::max(size_.screen_height, 1);
    size_.max_width = std::max(size_.max_width, 1);
    size_.max_height = std::max(size_.max_height, 1);
}

int PageThumbnails::ThreadCount() const {
    if (threads_ > 0) return threads_;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

uint64_t PageThumbnails::ImageFingerprint(const Trom& rom, int threads) {
    // Everything but the time stamp after the config block and the page table, in 1 MB pieces
    // that are hashed apart and then in order.
    using Span = Trom::Span;
    const size_t stamp = flash::kConfigBlock + flash::kTimeStamp;
    const Span spans[] = {{0, stamp},
                          {stamp + 4, flash::kPageTable},
                          {flash::kPageTable + flash::kPageCount * flash::kPageSlotSize, flash::kImageSize}};
    constexpr size_t kPiece = 1 << 20;
    std::vector<Span> pieces;
    for (const Span& s : spans)
        for (size_t at = s.from; at < s.to; at += kPiece) pieces.push_back({at, std::min(at + kPiece, s.to)});

    // When the build says which bytes it wrote, every other byte reads FF, and a piece it did not
    // touch hashes as the erased piece does: that hash is made once, the piece is not read.
    static const std::vector<uint64_t> erased = [&pieces] {
        std::vector<uint8_t> ff(kPiece, 0xFF);
        std::vector<uint64_t> h;
        for (const Span& p : pieces) h.push_back(HashBytes(ff.data(), p.to - p.from, p.from));
        return h;
    }();
    std::vector<char> read(pieces.size(), 1);
    if (const std::vector<Span>* written = rom.Written())
        for (size_t i = 0; i < pieces.size(); ++i)
            read[i] = std::any_of(written->begin(), written->end(),
                                  [&](const Span& w) { return w.from < pieces[i].to && pieces[i].from < w.to; });

    std::vector<uint64_t> hashes(pieces.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < pieces.size();)
            hashes[i] = read[i] ? HashBytes(rom.Image() + pieces[i].from, pieces[i].to - pieces[i].from, pieces[i].from)
                                : erased[i];
    };
    const int wanted = std::min(threads, static_cast<int>(std::count(read.begin(), read.end(), 1)));
    std::vector<std::thread> helpers;
    for (int t = 1; t < wanted; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the threads running do the rest
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
    return HashBytes(reinterpret_cast<const uint8_t*>(hashes.data()), hashes.size() * sizeof(uint64_t), 0);
}

void PageThumbnails::Draw(Worker& worker, int n, const std::string& text) {
    PageThumbnail& thumb = thumbs_[static_cast<size_t>(n)];
    const int w = size_.screen_width, h = size_.screen_height;
    // The whole factor that fits the screen in the thumbnail's box.
    const int f = std::max({1, (w + size_.max_width - 1) / size_.max_width, (h + size_.max_height - 1) / size_.max_height});
    thumb.width = std::max(1, w / f);
    thumb.height = std::max(1, h / f);
    thumb.empty = PageIsEmpty(text);
    thumb.pixels.assign(static_cast<size_t>(thumb.width) * thumb.height, kBlack);
    if (thumb.empty) return;  // a page without statements shows the cleared screen
    RunPageAlone(worker.cmd, text);
    // Each thumbnail pixel is the mean of its f x f block: the rows are summed column by column
    // first (red and blue side by side in one number, which holds as long as a column's sum of
    // 255s stays below 65536), then f columns at a time.
    const uint32_t* src = worker.screen.pixels().data();
    std::vector<uint32_t> rb(static_cast<size_t>(w)), g(static_cast<size_t>(w));
    const bool packed = f <= 256;
    std::vector<uint32_t> r_sum, b_sum;
    if (!packed) r_sum.resize(static_cast<size_t>(w)), b_sum.resize(static_cast<size_t>(w));
    for (int ty = 0; ty < thumb.height; ++ty) {
        std::fill(rb.begin(), rb.end(), 0u);
        std::fill(g.begin(), g.end(), 0u);
        std::fill(r_sum.begin(), r_sum.end(), 0u);
        std::fill(b_sum.begin(), b_sum.end(), 0u);
        // A block may reach past the screen where the screen is narrower or lower than f.
        const int y_end = std::min(ty * f + f, h);
        for (int y = ty * f; y < y_end; ++y) {
            const uint32_t* row = src + static_cast<size_t>(y) * w;
            if (packed) {
                for (int x = 0; x < w; ++x) {
                    rb[static_cast<size_t>(x)] += row[x] & 0x00FF00FFu;
                    g[static_cast<size_t>(x)] += row[x] >> 8 & 0xFFu;
                }
            } else {
                for (int x = 0; x < w; ++x) {
                    r_sum[static_cast<size_t>(x)] += row[x] >> 16 & 0xFFu;
                    g[static_cast<size_t>(x)] += row[x] >> 8 & 0xFFu;
                    b_sum[static_cast<size_t>(x)] += row[x] & 0xFFu;
                }
            }
        }
        uint32_t* out = thumb.pixels.data() + static_cast<size_t>(ty) * thumb.width;
        for (int tx = 0; tx < thumb.width; ++tx) {
            uint32_t r = 0, gr = 0, b = 0;
            const size_t x_end = std::min(static_cast<size_t>(tx + 1) * f, static_cast<size_t>(w));
            for (size_t x = static_cast<size_t>(tx) * f; x < x_end; ++x) {
                r += packed ? rb[x] >> 16 : r_sum[x];
                b += packed ? rb[x] & 0xFFFFu : b_sum[x];
                gr += g[x];
            }
            const uint32_t area = static_cast<uint32_t>((y_end - ty * f) * (x_end - static_cast<size_t>(tx) * f));
            out[tx] = Rgb(r / area, gr / area, b / area);
        }
    }
}

std::vector<int> PageThumbnails::Refresh(const THashTable& store) {
    const bool same_size = drawn_size_.screen_width == size_.screen_width &&
                           drawn_size_.screen_height == size_.screen_height &&
                           drawn_size_.max_width == size_.max_width && drawn_size_.max_height == size_.max_height;
    if (!same_size) {
        workers_.clear();  // their screens have the old size
        drawn_.fill(false);
        drawn_size_ = size_;
    }
    if (workers_.empty()) workers_.push_back(std::make_unique<Worker>(rom_, pages_.get(), size_.screen_width, size_.screen_height));
    if (!image_checked_) {
        image_ = ImageFingerprint(rom_, ThreadCount());
        image_checked_ = true;
        for (auto& w : workers_) w->cmd.Screen().ReadFontRegions();
    }
    if (image_ != drawn_image_) {
        drawn_.fill(false);
        drawn_image_ = image_;
    }

    for (int n = 0; n < flash::kPageCount; ++n) {
        std::string text = store.GetValue(flash::PageTextKey(n));
        if (text == texts_[static_cast<size_t>(n)]) continue;
        menus_[static_cast<size_t>(n)] = MenuPages(workers_.front()->cmd, text);
        pages_->SetValue(flash::PageTextKey(n), text);
        texts_[static_cast<size_t>(n)] = std::move(text);
    }
    std::vector<int> stale;
    std::array<std::string, flash::kPageCount> from;
    for (int n = 0; n < flash::kPageCount; ++n) {
        std::string& key = from[static_cast<size_t>(n)];
        key = texts_[static_cast<size_t>(n)];
        for (int pg : menus_[static_cast<size_t>(n)]) key.append(1, '\0').append(texts_[static_cast<size_t>(pg - 1)]);
        if (!drawn_[static_cast<size_t>(n)] || key != drawn_from_[static_cast<size_t>(n)]) stale.push_back(n);
    }
    if (stale.empty()) return stale;

    const int threads = static_cast<int>(stale.size()) >= kThreadedFrom ? std::min<int>(ThreadCount(), static_cast<int>(stale.size())) : 1;
    while (static_cast<int>(workers_.size()) < threads)
        workers_.push_back(std::make_unique<Worker>(rom_, pages_.get(), size_.screen_width, size_.screen_height));
    std::atomic<size_t> next{0};
    auto work = [&](Worker& worker) {
        for (size_t i; (i = next.fetch_add(1)) < stale.size();) {
            const int n = stale[i];
            Draw(worker, n, texts_[static_cast<size_t>(n)]);
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work, std::ref(*workers_[static_cast<size_t>(t)]));
        } catch (const std::system_error&) {
            break;  // the threads running draw the rest
        }
    }
    work(*workers_.front());
    for (std::thread& t : helpers) t.join();
    for (int n : stale) {
        drawn_[static_cast<size_t>(n)] = true;
        drawn_from_[static_cast<size_t>(n)] = std::move(from[static_cast<size_t>(n)]);
    }
    return stale;
}

}  // namespace quelmo
