#include "pictures/dither.h"

#include <algorithm>
#include <cstring>

#include "core/hashtable.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUELMO_DITHER_AVX2 1
#endif

namespace quelmo::pictures {
namespace {

// The nearest level of a channel kept to `bits` bits, as the module shows it (the low bits 0).
template <int Bits>
inline int Level(int v) {
    constexpr int step = 1 << (8 - Bits), top = 256 - step;
    return std::min((v + step / 2) & ~(step - 1), top);
}

#if QUELMO_DITHER_AVX2
// Four rows at once, one in each quarter of a register (R, G, B, unused as 16-bit numbers), each
// row two pixels behind the one above it: by then the row above has handed on everything the
// pixel receives from it. Step t does pixel t - 2k of row k. The errors handed down between the
// four rows stay in the register; the first row's come from `carry`, the next row's go to `below`
// (both four numbers a pixel from pixel -1 on). Gives the same numbers as the row-by-row code.
// Rows go four to a register, one in each quarter (R, G, B, unused as 16-bit numbers), each row
// two pixels behind the one above it: by then the row above has handed on everything the pixel
// receives from it. The errors handed down between them never leave the registers.
struct Quad {
    __m256i e1, e2, e3;  // each row's errors of the last three steps
};

// What each row of a quad hands to the row below, at the pixel that row is at: 3/16 of the error
// of the pixel after it, 5/16 of this one's and 1/16 of the one's before, in sixteenths.
__attribute__((target("avx2"), always_inline)) inline __m256i HandedDown(const Quad& q) {
    return _mm256_add_epi16(_mm256_add_epi16(_mm256_add_epi16(q.e1, _mm256_slli_epi16(q.e1, 1)),
                                             _mm256_add_epi16(q.e2, _mm256_slli_epi16(q.e2, 2))),
                            q.e3);
}

// One step of a quad: row k does pixel x0 - 2k. `handed` is HandedDown before the step; its first
// row receives `first` (in the low quarter). `Edge`: some row is before its first pixel or past
// its last.
template <bool Edge>
__attribute__((target("avx2"), always_inline)) inline void Advance(Quad& q, __m256i handed, __m256i first,
                                                                  const uint8_t* const* in, uint8_t* const* out,
                                                                  int width, int x0) {
    const __m256i half = _mm256_setr_epi16(4, 2, 4, 0, 4, 2, 4, 0, 4, 2, 4, 0, 4, 2, 4, 0);
    const __m256i mask = _mm256_setr_epi16(~7, ~3, ~7, 0, ~7, ~3, ~7, 0, ~7, ~3, ~7, 0, ~7, ~3, ~7, 0);
    const __m256i top = _mm256_setr_epi16(248, 252, 248, 0, 248, 252, 248, 0, 248, 252, 248, 0, 248, 252, 248, 0);
    const __m256i high = _mm256_setr_epi16(255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0);
    const __m256i received = _mm256_blend_epi32(_mm256_permute4x64_epi64(handed, _MM_SHUFFLE(2, 1, 0, 0)), first, 0x03);
    int32_t pixel[4] = {0, 0, 0, 0};
    int64_t valid[4] = {-1, -1, -1, -1};
    for (int k = 0; k < 4; ++k) {
        const int x = x0 - 2 * k;
        if (!Edge || (x >= 0 && x < width))
            std::memcpy(&pixel[k], in[k] + 4 * x, 4);
        else
            valid[k] = 0;
    }
    const __m256i values = _mm256_cvtepu8_epi16(_mm_setr_epi32(pixel[0], pixel[1], pixel[2], pixel[3]));
    // v = (16 in + received + 7 e(left) + 8) >> 4, kept to 0..255 (the unused number to 0).
    __m256i v = _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(values, 4), received),
                                 _mm256_add_epi16(_mm256_sub_epi16(_mm256_slli_epi16(q.e1, 3), q.e1), _mm256_set1_epi16(8)));
    v = _mm256_min_epi16(_mm256_max_epi16(_mm256_srai_epi16(v, 4), _mm256_setzero_si256()), high);
    const __m256i level = _mm256_min_epi16(_mm256_and_si256(_mm256_add_epi16(v, half), mask), top);
    __m256i e = _mm256_sub_epi16(v, level);
    if (Edge) e = _mm256_and_si256(e, _mm256_setr_epi64x(valid[0], valid[1], valid[2], valid[3]));
    q.e3 = q.e2;
    q.e2 = q.e1;
    q.e1 = e;
    const __m256i bytes = _mm256_packus_epi16(level, level);
    const __m128i rows01 = _mm256_castsi256_si128(bytes), rows23 = _mm256_extracti128_si256(bytes, 1);
    const int32_t done[4] = {_mm_cvtsi128_si32(rows01), _mm_extract_epi32(rows01, 1), _mm_cvtsi128_si32(rows23),
                             _mm_extract_epi32(rows23, 1)};
    for (int k = 0; k < 4; ++k)
        if (!Edge || valid[k]) std::memcpy(out[k] + 4 * (x0 - 2 * k), &done[k], 4);
}

// Step t of N quads (4 N rows): quad n's first row does pixel t - 8 n and receives from the last
// row of quad n - 1, the first quad's from `carry`; the last row's errors go to `below` (both
// four numbers a pixel from pixel -1 on).
template <int N, bool Edge>
__attribute__((target("avx2"), always_inline)) inline void StepRows(Quad (&quads)[N], const uint8_t* const* in,
                                                                   uint8_t* const* out, int width,
                                                                   const int16_t* carry, int16_t* below, int t) {
    __m256i handed[N];
    for (int n = 0; n < N; ++n) handed[n] = HandedDown(quads[n]);
    const int after = t - 8 * N;  // the pixel of the row after the last that is complete now
    if (!Edge || (after >= 0 && after < width)) {
        const __m128i last = _mm256_extracti128_si256(handed[N - 1], 1);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(below + (after + 1) * 4), _mm_unpackhi_epi64(last, last));
    }
    __m256i first = _mm256_setzero_si256();
    if (!Edge || t < width)
        first = _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(carry + (t + 1) * 4)));
    for (int n = 0; n < N; ++n) {
        Advance<Edge>(quads[n], handed[n], first, in + 4 * n, out + 4 * n, width, t - 8 * n);
        first = _mm256_permute4x64_epi64(handed[n], _MM_SHUFFLE(3, 3, 3, 3));
    }
}

// 4 N rows at once; the same numbers as the row-by-row code.
template <int N>
__attribute__((target("avx2"))) void RowsAtOnce(const uint8_t* const* in_rows, uint8_t* const* out_rows, int width,
                                                const int16_t* carry, int16_t* below) {
    const uint8_t* in[4 * N];
    uint8_t* out[4 * N];
    for (int r = 0; r < 4 * N; ++r) {
        in[r] = in_rows[r];
        out[r] = out_rows[r];
    }
    Quad quads[N];
    for (Quad& q : quads) q = Quad{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
    int t = 0;
    for (; t < 8 * N; ++t) StepRows<N, true>(quads, in, out, width, carry, below, t);
    for (; t < width; ++t) StepRows<N, false>(quads, in, out, width, carry, below, t);
    for (; t < width + 8 * N; ++t) StepRows<N, true>(quads, in, out, width, carry, below, t);
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

bool DitherSetting(const THashTable& settings) { return settings.GetInt(kDitherKey) == 1; }

Rgb565Dither::Rgb565Dither(int width)
    : width_(std::max(width, 0)),
      carry_(static_cast<size_t>(width_ + 2) * 4, 0),
      below_(static_cast<size_t>(width_ + 2) * 4, 0) {}

void Rgb565Dither::Row(const uint8_t* in, int stride, uint8_t* out, int out_stride) {
    const int16_t* carry = carry_.data() + 4;
    int16_t* below = below_.data() + 4;
    std::fill(below_.begin(), below_.end(), 0);
    int right[3] = {0, 0, 0};  // 7/16 of the left neighbour's error, in sixteenths
    for (int x = 0; x < width_; ++x, in += stride, out += out_stride) {
        int e[3];
        for (int c = 0; c < 3; ++c) {
            const int v = std::clamp(in[c] + ((carry[4 * x + c] + right[c] + 8) >> 4), 0, 255);
            const int q = c == 1 ? Level<6>(v) : Level<5>(v);
            out[c] = static_cast<uint8_t>(q);
            e[c] = v - q;
            right[c] = 7 * e[c];
        }
        if (out_stride == 4) out[3] = 0;
        int16_t* d = below + 4 * x;
        for (int c = 0; c < 3; ++c) {
            d[c - 4] = static_cast<int16_t>(d[c - 4] + 3 * e[c]);
            d[c] = static_cast<int16_t>(d[c] + 5 * e[c]);
            d[c + 4] = static_cast<int16_t>(d[c + 4] + e[c]);
        }
    }
    carry_.swap(below_);
}

void Rgb565Dither::Rows(const uint8_t* const* in, int stride, int count, uint8_t* const* out, int out_stride) {
    int r = 0;
#if QUELMO_DITHER_AVX2
    if (stride == 4 && out_stride == 4 && HasAvx2()) {
        // Two quads at once keep two chains of work going; four rows where fewer are left.
        for (; r + 8 <= count; r += 8) {
            RowsAtOnce<2>(in + r, out + r, width_, carry_.data(), below_.data());
            carry_.swap(below_);
        }
        for (; r + 4 <= count; r += 4) {
            RowsAtOnce<1>(in + r, out + r, width_, carry_.data(), below_.data());
            carry_.swap(below_);
        }
    }
#endif
    for (; r < count; ++r) Row(in[r], stride, out[r], out_stride);
}

void DitherPicture(Picture& picture) {
    // Eight rows at a time through four-byte pixels, which Rows does fastest.
    constexpr int kRows = 8;
    const size_t w = static_cast<size_t>(std::max(picture.width, 0));
    Rgb565Dither dither(picture.width);
    std::vector<uint8_t> wide(kRows * w * 4);
    for (int y0 = 0; y0 < picture.height; y0 += kRows) {
        const int count = std::min(kRows, picture.height - y0);
        uint8_t* rows[kRows];
        for (int r = 0; r < count; ++r) {
            rows[r] = wide.data() + static_cast<size_t>(r) * w * 4;
            const uint8_t* from = picture.At(0, y0 + r);
            for (size_t x = 0; x < w; ++x) std::memcpy(rows[r] + 4 * x, from + 3 * x, 3);
        }
        dither.Rows(rows, 4, count, rows, 4);
        for (int r = 0; r < count; ++r) {
            uint8_t* to = picture.At(0, y0 + r);
            for (size_t x = 0; x < w; ++x) std::memcpy(to + 3 * x, rows[r] + 4 * x, 3);
        }
    }
}

}  // namespace quelmo::pictures
