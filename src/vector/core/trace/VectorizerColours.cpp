/*
 * Lists the picked colours by scanning the bit table upwards, skipping empty bytes whole.
 */
#include "vector/core/trace/VectorizerColours.h"

std::vector<std::uint32_t> TVectorizerColours::Chosen(bool& tooMany) const {
    std::vector<std::uint32_t> colours;
    tooMany = false;
    for (std::size_t byte = 0; byte < bits_.size(); ++byte) {
        if (!bits_[byte]) continue;
        for (int k = 0; k < 8; ++k) {
            if (!(bits_[byte] & (0x80u >> k))) continue;
            // Tested before the push, so exactly 255 colours leave tooMany false and a 256th sets
            // it.
            if (int(colours.size()) == kMaxChosen) {
                tooMany = true;
                return colours;
            }
            colours.push_back(std::uint32_t(byte * 8 + std::size_t(k)));
        }
    }
    return colours;
}
