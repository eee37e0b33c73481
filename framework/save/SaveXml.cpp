#include "framework/save/SaveXml.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>
#include <string_view>

#include <pugixml.hpp>

namespace QuorvexVR::Application::Game::Scoring {

namespace {

// The record's text form names UTF-16, as the stored form always has; the text itself is 8-bit and
// is read as such whatever the declaration says.
constexpr const char* Declaration = "<?xml version=\"1.0\" encoding=\"utf-16\"?>";

struct ScoreList {
    const char* element;
    std::vector<int> FinalSaveData::*list;
};
constexpr ScoreList ScoreLists[] = {
    {"ThalvorScoreData", &FinalSaveData::ThalvorScoreData}, {"CorvaneScoreData", &FinalSaveData::CorvaneScoreData},
    {"HalvekScoreData", &FinalSaveData::HalvekScoreData},   {"ZephranScoreData", &FinalSaveData::ZephranScoreData},
    {"KestamirScoreData", &FinalSaveData::KestamirScoreData}, {"OrthelleScoreData", &FinalSaveData::OrthelleScoreData},
};

struct SuitRecord {
    const char* element;
    SuitData UnlockedSuitData::*suit;
};
constexpr SuitRecord SuitRecords[] = {
    {"ThalvorUnlockStatus", &UnlockedSuitData::ThalvorUnlockStatus},
    {"CorvaneUnlockStatus", &UnlockedSuitData::CorvaneUnlockStatus},
    {"HalvekUnlockStatus", &UnlockedSuitData::HalvekUnlockStatus},
    {"ZephranUnlockStatus", &UnlockedSuitData::ZephranUnlockStatus},
    {"KestamirUnlockStatus", &UnlockedSuitData::KestamirUnlockStatus},
    {"OrthelleUnlockStatus", &UnlockedSuitData::OrthelleUnlockStatus},
};

std::string Serialise(const pugi::xml_document& document) {
    std::ostringstream out;
    out << Declaration;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// The writer puts a number or flag in an element as one text and nothing else: a comment, CDATA, a
// child element or a reference (left undecoded at parse) inside one means another writer.
const char* OnlyText(pugi::xml_node element) {
    pugi::xml_node text = element.first_child();
    if (!text || text.type() != pugi::node_pcdata || text.next_sibling()) return nullptr;
    return text.value();
}

// Only the writer's spelling: "-5" and "5", never "+5", "+-5", "007", "-0", " 5" or "&#53;".
bool ParseInt(const char* text, int& value) {
    if (!text) return false;
    const std::string_view s(text);
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || s.empty()) return false;
    char written[16];
    const auto [writtenEnd, writeError] = std::to_chars(written, written + sizeof written, value);
    return writeError == std::errc() && std::string_view(written, static_cast<std::size_t>(writtenEnd - written)) == s;
}

bool ParseBool(const char* text, bool& value) {
    if (!text) return false;
    const std::string_view s(text);
    if (s == "true") value = true;
    else if (s == "false") value = false;
    else return false;
    return true;
}

// Every node below `node` is an element or the text of one: no comments, CDATA or processing
// instructions anywhere.
bool OnlyElementsAndText(pugi::xml_node node, std::string& why) {
    for (pugi::xml_node child : node.children()) {
        switch (child.type()) {
            case pugi::node_element:
                if (!OnlyElementsAndText(child, why)) return false;
                break;
            case pugi::node_pcdata: break;
            case pugi::node_comment: why = "the text carries a comment"; return false;
            case pugi::node_cdata: why = "the text carries a CDATA section"; return false;
            default: why = "the text carries a processing instruction or declaration inside"; return false;
        }
    }
    return true;
}

// Parses outside input: bounded size, no document type declaration (so no entity definitions), the
// declaration only first, one root element and nothing else around it.
bool Load(pugi::xml_document& document, const std::string& text, const char* rootName, std::string& why) {
    if (text.size() > SaveXml::MaximumTextLength) {
        why = "the text is longer than " + std::to_string(SaveXml::MaximumTextLength) + " characters";
        return false;
    }
    // Comments, CDATA, instructions and the document type are parsed only to be refused; references
    // are not decoded, so one inside a value fails that value's check. As a fragment, text outside the
    // root is kept as a node (and refused) rather than dropped.
    const unsigned options = pugi::parse_declaration | pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi |
                             pugi::parse_cdata | pugi::parse_eol | pugi::parse_fragment;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        why = std::string("the text is not XML (") + result.description() + ")";
        return false;
    }
    int roots = 0;
    for (pugi::xml_node node : document.children()) {
        switch (node.type()) {
            case pugi::node_element: ++roots; break;
            case pugi::node_declaration:
                if (node != document.first_child()) {
                    why = "the declaration is not at the start";
                    return false;
                }
                break;
            case pugi::node_doctype: why = "the text carries a document type declaration"; return false;
            default: why = "the text carries something besides its root element"; return false;
        }
    }
    if (roots != 1) {
        why = roots == 0 ? "the text has no root element" : "the text has more than one root element";
        return false;
    }
    if (std::string(document.document_element().name()) != rootName) {
        why = std::string("the root element is not ") + rootName;
        return false;
    }
    return OnlyElementsAndText(document.document_element(), why);
}

// The elements of `parent` are exactly the names of `entries`, each once; no text stands between them.
template <class Entry, std::size_t N>
bool ExactlyOnceEach(pugi::xml_node parent, const Entry (&entries)[N], std::string& why) {
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element) {
            why = std::string("stray text in ") + parent.name();
            return false;
        }
        bool known = false;
        for (const Entry& entry : entries) known = known || std::string_view(child.name()) == entry.element;
        if (!known) {
            why = std::string("unknown element ") + child.name() + " in " + parent.name();
            return false;
        }
        if (child.next_sibling(child.name())) {
            why = std::string(child.name()) + " appears more than once";
            return false;
        }
    }
    for (const Entry& entry : entries)
        if (!parent.child(entry.element)) {
            why = std::string(entry.element) + " is missing";
            return false;
        }
    return true;
}

// A short list is padded with zeros before sorting, so a negative score ends below the padding and
// the table reads the same after it is written back.
void Normalise(std::vector<int>& list) {
    if (list.size() < static_cast<std::size_t>(FinalSaveData::TableLength)) list.resize(FinalSaveData::TableLength, 0);
    std::sort(list.begin(), list.end(), std::greater<int>());
    list.resize(FinalSaveData::TableLength);
}

struct FlagRecord {
    const char* element;
    bool SuitData::*flag;
};
constexpr FlagRecord FlagRecords[] = {
    {"UnlockComplete", &SuitData::UnlockComplete},
    {"DoUnlock", &SuitData::DoUnlock},
};

}  // namespace

std::string SaveXml::Write(const FinalSaveData& data) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("FinalSaveData");
    for (const ScoreList& entry : ScoreLists) {
        pugi::xml_node list = root.append_child(entry.element);
        for (int score : data.*entry.list) list.append_child("Score").text().set(score);
    }
    return Serialise(document);
}

std::string SaveXml::Write(const UnlockedSuitData& data) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("UnlockedSuitData");
    for (const SuitRecord& entry : SuitRecords) {
        pugi::xml_node suit = root.append_child(entry.element);
        suit.append_child("UnlockComplete").text().set((data.*entry.suit).UnlockComplete ? "true" : "false");
        suit.append_child("DoUnlock").text().set((data.*entry.suit).DoUnlock ? "true" : "false");
    }
    return Serialise(document);
}

std::optional<FinalSaveData> SaveXml::ReadFinalSaveData(const std::string& text, std::string& why) {
    pugi::xml_document document;
    if (!Load(document, text, "FinalSaveData", why)) return std::nullopt;
    FinalSaveData data;
    pugi::xml_node root = document.document_element();
    if (!ExactlyOnceEach(root, ScoreLists, why)) return std::nullopt;
    for (const ScoreList& entry : ScoreLists) {
        std::vector<int>& scores = data.*entry.list;
        for (pugi::xml_node score : root.child(entry.element).children()) {
            int value = 0;
            if (score.type() != pugi::node_element || std::string_view(score.name()) != "Score") {
                why = std::string("the list ") + entry.element + " holds something besides Score elements";
                return std::nullopt;
            }
            if (!ParseInt(OnlyText(score), value)) {
                why = std::string("a score of ") + entry.element + " is not a 32-bit integer";
                return std::nullopt;
            }
            // Bounded by the size cap; a longer list is cut to five below.
            scores.push_back(value);
        }
        Normalise(scores);
    }
    return data;
}

std::optional<UnlockedSuitData> SaveXml::ReadUnlockedSuitData(const std::string& text, std::string& why) {
    pugi::xml_document document;
    if (!Load(document, text, "UnlockedSuitData", why)) return std::nullopt;
    UnlockedSuitData data;
    pugi::xml_node root = document.document_element();
    if (!ExactlyOnceEach(root, SuitRecords, why)) return std::nullopt;
    for (const SuitRecord& entry : SuitRecords) {
        pugi::xml_node suit = root.child(entry.element);
        if (!ExactlyOnceEach(suit, FlagRecords, why)) return std::nullopt;
        for (const FlagRecord& flag : FlagRecords) {
            if (!ParseBool(OnlyText(suit.child(flag.element)), (data.*entry.suit).*flag.flag)) {
                why = std::string("the flags of ") + entry.element + " are not true or false";
                return std::nullopt;
            }
        }
    }
    return data;
}

}  // namespace QuorvexVR::Application::Game::Scoring
