#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "service/name_data.h"
#include "service/name_rules.h"
#include "service/surname.h"

namespace namer::service {

// Remembers, for each listed surname, which given names of the lexicon and which one-character names may follow
// it (acceptable_with_surname). A list of 200 names asks the same few thousand questions of the same surname again
// and again; after the first lists of a surname the answer is one byte read. About 7 KB per surname asked for,
// bounded by the surname table. An unlisted surname is answered by the rules each time. Safe to use from several
// threads at once.
class SurnameMemo {
    using Verdict = std::atomic<std::uint8_t>;

public:
    // The answers for one surname.
    class Answers {
    public:
        // acceptable_with_surname(data, surname, GivenChars::of(word)); `word` is an entry of data.given_words().
        bool fits(const GivenWord& word) const;
        // acceptable_with_surname(data, surname, GivenChars::single(entry)); `entry` is an entry of data.pool().
        bool fits(const PoolCharacter& entry) const;

    private:
        friend class SurnameMemo;
        Answers(const NameData& data, const Surname& surname, Verdict* verdicts)
            : data_(&data), surname_(&surname), verdicts_(verdicts) {}
        // The verdict at `index` for a GivenWord or a PoolCharacter standing alone, worked out the first time.
        template <typename Entry> bool remembered(std::size_t index, const Entry& entry) const;

        const NameData* data_;
        const Surname* surname_;
        Verdict* verdicts_; // null when nothing is remembered for the surname
    };

    explicit SurnameMemo(const NameData& data);
    SurnameMemo(const SurnameMemo&) = delete;
    SurnameMemo& operator=(const SurnameMemo&) = delete;
    ~SurnameMemo();

    const NameData& data() const { return data_; }

    // The answers for `surname`, which must outlive them.
    Answers answers_for(const Surname& surname);

private:
    const NameData& data_;
    std::size_t verdict_count_;                           // given words, then pool characters
    std::unique_ptr<std::atomic<Verdict*>[]> by_surname_; // one slot per entry of data.surnames()
};

} // namespace namer::service
