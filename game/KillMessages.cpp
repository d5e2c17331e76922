/*
 * Turns a destroyed ship into one line of chat text. The two message functions draw a random
 * number, reduce it to a table index and pass it to the matching text function, which fills the
 * chosen format with the names. The text functions also accept a roll from elsewhere, so they wrap
 * it themselves, and they leave a missing or zero-sized buffer untouched.
 */
#include "game/KillMessages.h"

#include <cstdio>

#include "platform/rand/Random.h"

namespace {

struct KillText {
    const char* format;
    // True when the format names the victim before the killer, as in "%s is wiped out by %s!".
    bool victimFirst;
};

// Each format takes exactly two %s. The count is fixed in the header, so a table with fewer rows
// would still compile and end in null formats.
constexpr KillText kKillTexts[kKillTextCount] = {
    {"%s causes %s some high-powered pain!", false},
    {"%s chews %s's blasters", true},
    {"%s dominates %s!", false},
    {"%s contributes to %s's kill score", true},
    {"%s uses %s for target practice.", false},
    {"%s blows %s's ship out of the sky.", false},
    {"%s turns %s into a pretty, glowing cloud.", false},
    {"%s's blasters cut %s's ship to ribbons!", false},
    {"%s makes %s go boom!", false},
    {"%s schools %s in the fine art of dogfighting.", false},
    {"%s obliterates %s!", false},
    {"%s destroys %s.", false},
    {"%s turns %s's ship into scrap!", false},
    {"%s is wiped out by %s!", true},
    {"%s pounds %s's ship to pieces!", false},
    {"%s makes %s eat skarn!", false},
};

constexpr const char* kSuicideTexts[kSuicideTextCount] = {
    "%s departs the cruel universe.",
    "%s fails to learn how to stop.",
    "%s's last word is 'Oops!'",
    "%s crashes spectacularly!",
    "%s learns about inertia the hard way.",
    "%s discovers space isn't empty enough.",
    "%s meets an embarassing, self-inflicted end.",
};

const char* OrEmpty(const char* text) {
    // A null name prints as nothing, because passing null for %s is undefined.
    return text ? text : "";
}

}  // namespace

void FormatKillText(char* buffer, std::size_t size, int roll, const char* killer,
                    const char* victim) {
    if (!buffer || size == 0) return;
    // The remainder of a negative roll is negative in C++, so the count is added and the remainder
    // taken again: -1 gives -1, then 15, and 17 gives 1.
    const KillText& text = kKillTexts[((roll % kKillTextCount) + kKillTextCount) % kKillTextCount];
    const char* first = OrEmpty(text.victimFirst ? victim : killer);
    const char* second = OrEmpty(text.victimFirst ? killer : victim);
    std::snprintf(buffer, size, text.format, first, second);
}

void FormatSuicideText(char* buffer, std::size_t size, int roll, const char* name) {
    if (!buffer || size == 0) return;
    const int index = ((roll % kSuicideTextCount) + kSuicideTextCount) % kSuicideTextCount;
    // snprintf cuts a long text to fit and still ends it with a zero.
    std::snprintf(buffer, size, kSuicideTexts[index], OrEmpty(name));
}

void FormatKillMessage(char* buffer, std::size_t size, const char* killer, const char* victim) {
    FormatKillText(buffer, size, platform::Random() % kKillTextCount, killer, victim);
}

void FormatSuicideMessage(char* buffer, std::size_t size, const char* name) {
    FormatSuicideText(buffer, size, platform::Random() % kSuicideTextCount, name);
}
