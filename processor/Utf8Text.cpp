/*
 * Scans the text once from front to back and gives up at the first byte that cannot belong where
 * it stands. The lead byte fixes how many bytes follow and narrows the second; any later ones need
 * only be continuation bytes.
 */
#include "Utf8Text.h"

#include <cstdint>

namespace QVO
{
bool isWellFormedUtf8 (const char* text, int length) noexcept
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*> (text);

    for (int i = 0; i < length;)
    {
        const auto lead = bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The lead byte sets the length and the range of the second byte.
        int extra = 0;
        std::uint8_t low = 0x80, high = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            extra = 2;
            // E0 80 to E0 9F would be overlong forms of values below U+0800.
            low = lead == 0xe0 ? 0xa0 : 0x80;
            // ED A0 and above would encode surrogates, from U+D800.
            high = lead == 0xed ? 0x9f : 0xbf;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            extra = 3;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        }
        else
            return false;

        // The length test comes first, so nothing past the end is read: with 2 bytes left and
        // extra at 2, 2 <= 2 rejects.
        if (length - i <= extra || bytes[i + 1] < low || bytes[i + 1] > high)
            return false;

        for (int k = 2; k <= extra; ++k)
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;

        i += extra + 1;
    }

    return true;
}

} // namespace QVO
