#include "app/GameEntries.h"

// One line a part: the namespace whose Content::Entry() the part's folder defines. An episode joins
// the game with its line here and nothing else outside its folder.
#define VELMORA_GAME_PARTS(PART) \
    PART(Common)                 \
    PART(Varnhold)               \
    PART(Orthelle)               \
    PART(Halvek)                 \
    PART(Corvane)                \
    PART(Thalvor)                \
    PART(Zephran)                \
    PART(Kestamir)

#define VELMORA_DECLARE_ENTRY(part) \
    namespace part::Content {       \
    Common::Content::ContentEntry Entry(); \
    }
VELMORA_GAME_PARTS(VELMORA_DECLARE_ENTRY)
#undef VELMORA_DECLARE_ENTRY

namespace Velmora::App {

std::vector<Common::Content::ContentEntry> GameEntries() {
    std::vector<Common::Content::ContentEntry> entries;
#define VELMORA_ADD_ENTRY(part) entries.push_back(::part::Content::Entry());
    VELMORA_GAME_PARTS(VELMORA_ADD_ENTRY)
#undef VELMORA_ADD_ENTRY
    return entries;
}

}  // namespace Velmora::App
