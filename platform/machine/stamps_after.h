// Which of sixteen consecutive change stamps are later than a given one, as the bits of a 16-bit
// value: how scan-out looks over a line's address groups and addresses. Stamps stay below 2^31, so
// that SSE2's signed comparison of four at once compares them.
#pragma once
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>

inline unsigned stamps_after(const uint32_t* stamps, uint32_t since) {
    const __m128i given = _mm_set1_epi32(static_cast<int32_t>(since));
    const auto later = [&](int k) {
        return _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(stamps + 4 * k)), given);
    };
    const __m128i low = _mm_packs_epi32(later(0), later(1));
    const __m128i high = _mm_packs_epi32(later(2), later(3));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}
#else
inline unsigned stamps_after(const uint32_t* stamps, uint32_t since) {
    unsigned later = 0;
    for (int k = 0; k < 16; ++k) later |= static_cast<unsigned>(stamps[k] > since) << k;
    return later;
}
#endif
