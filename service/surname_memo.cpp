#include "service/surname_memo.h"

#include <type_traits>

namespace namer::service {
namespace {

// What a verdict byte holds.
constexpr std::uint8_t unknown = 0;
constexpr std::uint8_t allowed = 1;
constexpr std::uint8_t refused = 2;

// True when `surname` is the listed `entry` as it stands: its characters and its readings as a surname.
bool as_listed(const Surname& surname, const SurnameEntry& entry) {
    if (surname.chars != entry.chars || surname.sounds.size() != entry.sounds.size())
        return false;
    for (std::size_t i = 0; i < entry.sounds.size(); ++i)
        if (surname.sounds[i].key != entry.sounds[i].key || surname.sounds[i].tone != entry.sounds[i].tone)
            return false;
    return true;
}

} // namespace

SurnameMemo::SurnameMemo(const NameData& data)
    : data_(data), verdict_count_(data.given_words().size() + data.pool().size()),
      by_surname_(std::make_unique<std::atomic<Verdict*>[]>(data.surnames().size())) {}

SurnameMemo::~SurnameMemo() {
    for (std::size_t i = 0; i < data_.surnames().size(); ++i)
        delete[] by_surname_[i].load(std::memory_order_acquire);
}

SurnameMemo::Answers SurnameMemo::answers_for(const Surname& surname) {
    const auto& surnames = data_.surnames();
    const SurnameEntry* entry = surname.entry;
    if (!entry || entry < surnames.data() || entry >= surnames.data() + surnames.size() || !as_listed(surname, *entry))
        return Answers(data_, surname, nullptr);
    std::atomic<Verdict*>& slot = by_surname_[static_cast<std::size_t>(entry - surnames.data())];
    Verdict* verdicts = slot.load(std::memory_order_acquire);
    if (!verdicts) {
        // The first thread to get here installs the table; one that raced it takes the installed one.
        Verdict* fresh = new Verdict[verdict_count_]();
        if (slot.compare_exchange_strong(verdicts, fresh, std::memory_order_acq_rel, std::memory_order_acquire))
            verdicts = fresh;
        else
            delete[] fresh;
    }
    return Answers(data_, surname, verdicts);
}

template <typename Entry> bool SurnameMemo::Answers::remembered(std::size_t index, const Entry& entry) const {
    const auto given = [&] {
        if constexpr (std::is_same_v<Entry, GivenWord>)
            return GivenChars::of(entry);
        else
            return GivenChars::single(entry);
    };
    if (!verdicts_)
        return acceptable_with_surname(*data_, *surname_, given());
    // Two threads may both work out an unknown verdict; they find the same answer.
    const std::uint8_t known = verdicts_[index].load(std::memory_order_relaxed);
    if (known != unknown)
        return known == allowed;
    const bool fits = acceptable_with_surname(*data_, *surname_, given());
    verdicts_[index].store(fits ? allowed : refused, std::memory_order_relaxed);
    return fits;
}

bool SurnameMemo::Answers::fits(const GivenWord& word) const {
    return remembered(static_cast<std::size_t>(&word - data_->given_words().data()), word);
}

bool SurnameMemo::Answers::fits(const PoolCharacter& entry) const {
    return remembered(data_->given_words().size() + static_cast<std::size_t>(&entry - data_->pool().data()), entry);
}

} // namespace namer::service
