#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "service/name_data.h"
#include "service/surname.h"

namespace namer::service {

// A given name of one or two characters as the rules see it: its characters and how each is read in it.
struct GivenChars {
    std::array<char32_t, 2> codes{};
    std::array<const Syllable*, 2> sounds{};
    std::size_t size = 0;
    std::array<const char*, 2> gbk{}; // each character's two GBK bytes in the tables; null when not known

    static GivenChars of(const GivenWord& word);
    static GivenChars of(const PetName& pet);
    static GivenChars single(const PoolCharacter& entry);
    static GivenChars doubled(const PoolCharacter& entry);
};

// The sound of a full name: each syllable without tone marks, and its tone (1-4, 5 neutral).
struct NameSound {
    static constexpr std::size_t capacity = 8;
    std::array<std::uint64_t, capacity> key{}; // syllable_key of each syllable
    std::array<int, capacity> tone{};
    std::size_t size = 0;
    bool complete = true; // false when a character's reading is unknown or the name is too long

    void add(const Syllable& syllable);
};

// The sound of the surname followed by the given name.
NameSound name_sound(const Surname& surname, const GivenChars& given);

// True for a name of three syllables whose three tones are the same (张清风, all level): it reads flat.
bool tones_all_same(const NameSound& sound);

// True when three third tones follow one another (李可以): hard to say, as each turns into another tone.
bool three_third_tones(const NameSound& sound);

// The unfortunate sound the name makes (范统 sounds like 饭桶), or null. A homophone counts when its syllables
// stand one after another anywhere in the name, tones aside.
const Homophone* unfortunate_sound(const NameData& data, const NameSound& sound);

// True when the given name begins with the syllable the surname ends with, tones aside (张彰, 李莉, 欧阳洋).
bool repeats_surname_syllable(const Surname& surname, const GivenChars& given);

// The rules a given name obeys on its own: no blocked character and no unfortunate sound within it.
bool acceptable_given(const NameData& data, const GivenChars& given);

// For a given name that passes acceptable_given: the rules its surname adds, namely no surname character in the
// given name, not the surname's syllable again, not three equal tones nor three third tones, no unfortunate sound
// that begins in the surname, and neither the full name of a famous person nor one of those opening it (周瑜涵).
bool acceptable_with_surname(const NameData& data, const Surname& surname, const GivenChars& given);

// Both of the above: every proposed name obeys them.
bool acceptable_name(const NameData& data, const Surname& surname, const GivenChars& given);

} // namespace namer::service
