#include "service/name_rules.h"

namespace namer::service {

GivenChars GivenChars::of(const GivenWord& word) {
    return GivenChars{
        {word.chars[0]->code, word.chars[1]->code}, {&word.sounds[0], &word.sounds[1]}, 2, {word.gbk, word.gbk + 2}};
}

GivenChars GivenChars::of(const PetName& pet) {
    return GivenChars{{pet.chars[0], pet.chars[1]}, {&pet.sounds[0], &pet.sounds[1]}, 2, {pet.gbk, pet.gbk + 2}};
}

GivenChars GivenChars::single(const PoolCharacter& entry) {
    return GivenChars{{entry.code, 0}, {&entry.sound, nullptr}, 1, {entry.gbk, nullptr}};
}

GivenChars GivenChars::doubled(const PoolCharacter& entry) {
    return GivenChars{{entry.code, entry.code}, {&entry.sound, &entry.sound}, 2, {entry.gbk, entry.gbk}};
}

void NameSound::add(const Syllable& syllable) {
    if (size == capacity || syllable.plain.empty()) {
        complete = false;
        return;
    }
    key[size] = syllable.key;
    tone[size] = syllable.tone;
    ++size;
}

NameSound name_sound(const Surname& surname, const GivenChars& given) {
    NameSound sound;
    if (surname.sounds.size() != surname.chars.size())
        sound.complete = false;
    for (const Syllable& syllable : surname.sounds)
        sound.add(syllable);
    for (std::size_t i = 0; i < given.size; ++i)
        sound.add(*given.sounds[i]);
    return sound;
}

bool tones_all_same(const NameSound& sound) {
    return sound.complete && sound.size == 3 && sound.tone[0] == sound.tone[1] && sound.tone[1] == sound.tone[2];
}

bool three_third_tones(const NameSound& sound) {
    for (std::size_t i = 0; i + 2 < sound.size; ++i)
        if (sound.tone[i] == 3 && sound.tone[i + 1] == 3 && sound.tone[i + 2] == 3)
            return true;
    return false;
}

namespace {

// The first homophone that begins at one of the syllables [first, last) of the name.
const Homophone* sound_starting_in(const NameData& data, const NameSound& sound, std::size_t first, std::size_t last) {
    for (std::size_t start = first; start < last && start + 1 < sound.size; ++start) {
        if (!data.may_begin_homophone(sound.key[start], sound.key[start + 1]))
            continue;
        const auto [begin, end] = data.homophones_starting(sound.key[start]);
        for (const auto* entry = begin; entry != end; ++entry) {
            const Homophone* homophone = entry->second;
            const auto& wanted = homophone->keys;
            if (start + wanted.size() > sound.size)
                continue;
            bool same = true;
            for (std::size_t k = 1; k < wanted.size() && same; ++k)
                same = sound.key[start + k] == wanted[k];
            if (same)
                return homophone;
        }
    }
    return nullptr;
}

std::uint64_t full_name_key(const Surname& surname, const GivenChars& given) {
    if (surname.chars.size() + given.size > 4)
        return 0;
    std::uint64_t key = 0;
    for (char32_t code : surname.chars)
        key = key << 16 | (code & 0xFFFF);
    for (std::size_t i = 0; i < given.size; ++i)
        key = key << 16 | (given.codes[i] & 0xFFFF);
    return key;
}

} // namespace

const Homophone* unfortunate_sound(const NameData& data, const NameSound& sound) {
    return sound_starting_in(data, sound, 0, sound.size);
}

bool repeats_surname_syllable(const Surname& surname, const GivenChars& given) {
    return !surname.sounds.empty() && given.size > 0 && surname.sounds.size() == surname.chars.size() &&
           surname.sounds.back().key == given.sounds[0]->key;
}

bool acceptable_given(const NameData& data, const GivenChars& given) {
    for (std::size_t i = 0; i < given.size; ++i) {
        const PoolCharacter* entry = data.pool_character(given.codes[i]);
        if (data.is_blocked(given.codes[i]) || (entry && entry->blocked))
            return false;
    }
    if (given.size < 2)
        return true;
    NameSound sound;
    for (std::size_t i = 0; i < given.size; ++i)
        sound.add(*given.sounds[i]);
    return !unfortunate_sound(data, sound);
}

bool acceptable_with_surname(const NameData& data, const Surname& surname, const GivenChars& given) {
    for (std::size_t i = 0; i < given.size; ++i)
        for (char32_t code : surname.chars)
            if (code == given.codes[i])
                return false;
    if (surname.empty() || given.size == 0)
        return true;
    if (const std::uint64_t key = full_name_key(surname, given); key && data.is_famous(key))
        return false;
    // Nor may the surname and the first given character make one (周瑜涵 opens with 周瑜).
    if (given.size == 2) {
        GivenChars first = given;
        first.size = 1;
        if (const std::uint64_t key = full_name_key(surname, first); key && data.is_famous(key))
            return false;
    }
    if (surname.sounds.size() != surname.chars.size())
        return true; // the surname's sound is unknown; the given name passed on its own
    if (repeats_surname_syllable(surname, given))
        return false;
    const NameSound sound = name_sound(surname, given);
    if (tones_all_same(sound) || three_third_tones(sound))
        return false;
    // Only a homophone that begins in the surname is new.
    return !sound_starting_in(data, sound, 0, surname.sounds.size());
}

bool acceptable_name(const NameData& data, const Surname& surname, const GivenChars& given) {
    return acceptable_given(data, given) && acceptable_with_surname(data, surname, given);
}

} // namespace namer::service
