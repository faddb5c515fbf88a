/*
 * Turns each look at the screen into at most one new pointer gesture, then judges from a later
 * look what that gesture achieved. Feed advances the real-time clock and the pointer; Observe
 * reads the screen, brings the level tally up to date, settles the finished gesture and only then
 * decides on another. The link between the two looks is pending_: a gesture's release callback
 * fills it in and sets nextActionAt_, which stays at infinity while the gesture runs. Positions
 * from the previous look are kept so that only elements at rest are touched.
 */
#include "bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace Game::Bot {

namespace {

std::size_t CountOf(const Screen& screen, const std::string& picture) {
  return static_cast<std::size_t>(std::count_if(screen.items.begin(), screen.items.end(),
                                                [&](const BoardItem& i) { return i.picture == picture; }));
}

bool Near(const Engine::Rect& a, const Engine::Rect& b) {
  return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f && std::fabs(a.width - b.width) < 0.5f &&
         std::fabs(a.height - b.height) < 0.5f;
}

// A point inside the element, away from its edges, as a finger lands.
Engine::Vector2 Aim(const ScreenElement& e, BotRandom& random, float spread) {
  // The spread is a share of the element's size on either side of its centre: 0.2 on a width of
  // 100 lands within 20 of the middle, and anything under 0.5 stays inside. The braces fix the
  // order of the draws, x before y, so a seed repeats the same points.
  const Engine::Vector2 c = e.Centre();
  return {c.x + random.Range(-spread, spread) * e.screenRect.width, c.y + random.Range(-spread, spread) * e.screenRect.height};
}

}  // namespace

// The pointer_ member is built from random_ by its initializer in the header, which works because
// random_ is declared before it; keep that order.
AutoplayBot::AutoplayBot(std::uint64_t seed, AutoplayOptions options) : options_(options), random_(seed) {}

float AutoplayBot::ReactionPause() {
  // Mostly a quick glance; sometimes a longer look at the board.
  if (random_.Chance(0.08)) return random_.Range(0.8f, 1.6f);
  return random_.Range(0.25f, 0.6f);
}

void AutoplayBot::Feed(std::int64_t) {
  // Unscaled time keeps the bot's pace the same when the game slows or stops its own time. The
  // clock moves before the pointer does, because the release callbacks read clock_ to time the
  // next action.
  const float dt = Engine::Time::unscaledDeltaTime();
  clock_ += dt;
  pointer_.Feed(dt);
}

// Compares with the rectangle from the previous look, to within half a unit on each side. An
// element seen for the first time has no entry and counts as unsteady, so it takes two looks
// before it can be touched. The raw pointers serve as identities here and are not dereferenced.
bool AutoplayBot::IsSteady(const ScreenElement& element) const {
  const Engine::GameObject* go = element.object.get();
  for (const auto& [object, rect] : lastRects_)
    if (object == go) return Near(rect, element.screenRect);
  return false;
}

void AutoplayBot::Observe(std::int64_t) {
  const Screen screen = ScreenReader::Read();
  rects_.clear();
  for (const ScreenElement& e : screen.elements) rects_.emplace_back(e.object.get(), e.screenRect);
  Track(screen);
  // A gesture is settled before Decide runs, so a picture just found unmergeable or an upgrade
  // just refused already counts in the next choice.
  if (pending_.kind != Pending::None && !pointer_.Busy()) CheckPending(screen);
  if (!pointer_.Busy() && clock_ >= nextActionAt_) {
    // Infinity blocks further decisions until the release callback sets a real time. When nothing
    // could be done, the bot looks again after 0.1 to 0.2 seconds.
    if (Decide(screen)) nextActionAt_ = std::numeric_limits<double>::infinity();  // set again on release
    else nextActionAt_ = clock_ + random_.Range(0.1f, 0.2f);
  }
  // Must come last: IsSteady, called from Decide, still needs the rectangles of the look before
  // this one. Swapping also reuses both buffers.
  lastRects_.swap(rects_);
}

void AutoplayBot::ReadDamage(const Screen& screen) {
  // Entries whose object is gone are dropped first, so the list does not grow through the whole
  // run.
  std::erase_if(numbersSeen_, [](const auto& seen) { return !seen.first.get(); });
  for (const FloatingNumber& number : screen.numbers) {
    auto seen = std::find_if(numbersSeen_.begin(), numbersSeen_.end(),
                             [&](const auto& s) { return s.first == number.object; });
    // A number stays on screen for many frames but counts once per text; the same object showing a
    // new text counts again. It is recorded before the checks below, so a number passed over now
    // is not counted later with the same text.
    if (seen != numbersSeen_.end() && seen->second == number.text) continue;
    if (seen != numbersSeen_.end()) seen->second = number.text;
    else numbersSeen_.emplace_back(number.object, number.text);
    const HealthBarView* bar = screen.NearestBar(number.world);
    const std::optional<long long> value = ScreenReader::FirstNumber(number.text);
    if (!number.damage || !bar || !value || !attempt_.active) continue;
    // The amount is capped at 1,000,000,000 and the total at 2,000,000,000. Their sum is formed in
    // long long, so even 3,000,000,000 is cut back before it returns to an int.
    const int amount = static_cast<int>(std::min<long long>(*value, 1000000000LL));
    int& total = bar->player ? attempt_.tally.damageTaken : attempt_.tally.damageDealt;
    total = static_cast<int>(std::min<long long>(static_cast<long long>(total) + amount, 2000000000LL));
  }
}

// Damage is read first so that numbers visible together with the result still belong to the level
// that is ending.
void AutoplayBot::Track(const Screen& screen) {
  ReadDamage(screen);
  for (const BoardItem& item : screen.items) {
    highestItemLevel_ = std::max(highestItemLevel_, item.level);
    if (attempt_.active) attempt_.tally.highestItemLevel = std::max(attempt_.tally.highestItemLevel, item.level);
  }
  const bool won = screen.ShowsText("LEVEL COMPLETE");
  const bool lost = screen.ShowsText("LEVEL FAILED");
  // Resetting the attempt records a result once, however long its text stays up: the start
  // condition below also needs both result texts to be gone.
  if (attempt_.active && (won || lost)) {
    LevelResult r = attempt_.tally;
    r.won = won;
    r.seconds = Engine::Time::timeAsDouble() - attempt_.startedAt;
    results_.push_back(r);
    Engine::Log::Info(SummaryLine(r));
    attempt_ = {};
    return;
  }
  // A level number alone is not enough, as the start button may be showing too; the attempt begins
  // once that button is gone. Refusals are forgotten here, so the next visit to the menu tries the
  // upgrades again.
  if (!attempt_.active && !won && !lost && screen.levelNumber && !screen.FindButton("UIBStart", "START")) {
    attempt_.active = true;
    attempt_.tally = {};
    attempt_.tally.level = *screen.levelNumber;
    attempt_.startedAt = Engine::Time::timeAsDouble();
    unmergeable_.clear();
    upgradesRefused_ = false;
  }
}

void AutoplayBot::CheckPending(const Screen& screen) {
  // Taking the record out before judging it means each gesture is judged only once.
  const Pending p = std::move(pending_);
  pending_ = {};
  const std::size_t now = p.kind == Pending::Upgrade ? 0 : CountOf(screen, p.picture);
  switch (p.kind) {
    case Pending::Merge:
      // With 3 such pictures before, 1 left counts as a merge, 3 left marks the picture as
      // refused, and 2 left does neither. Adding to the new count, instead of subtracting from the
      // old one, keeps the unsigned values from wrapping.
      if (now + 2 <= p.countBefore) {
        ++merges_;
        if (attempt_.active) ++attempt_.tally.merges;
      } else if (now == p.countBefore) {
        // Both still there on a board still shown: the game refused this pair (the top of
        // its chain). A board that went away meanwhile (an enemy fell) refused nothing.
        unmergeable_.insert(p.picture);
      }
      break;
    case Pending::Cast:
      if (now < p.countBefore) {
        ++casts_;
        if (attempt_.active) ++attempt_.tally.casts;
      }
      break;
    case Pending::Upgrade: {
      const ScreenElement* button = nullptr;
      for (const ScreenElement& e : screen.elements)
        if (e.object == p.button) button = &e;
      // A button that is no longer there counts as a refusal too, which ends the buying for this
      // visit and lets Decide go on to START.
      bool refused = !button;
      if (button)
        for (const std::string& t : button->texts)
          if (t.find("NOT ENOUGH") != std::string::npos) refused = true;
      if (refused) upgradesRefused_ = true;
      else ++upgradesBought_;
      break;
    }
    case Pending::None: break;
  }
}

bool AutoplayBot::TapButton(const ScreenElement* button) { return TapButton(button, Pending{}); }

bool AutoplayBot::TapButton(const ScreenElement* button, Pending pending) {
  // Returning false starts no gesture and leaves pending_ alone; Observe then tries again shortly.
  if (!button || !IsSteady(*button) || button->screenRect.width < 8 || button->screenRect.height < 8) return false;
  const Engine::Vector2 at = Aim(*button, random_, 0.2f);
  if (!ScreenReader::IsFrontMostAt(*button, at)) return false;
  pending_ = {};
  // The record is captured by value because the release comes after this call has returned. Until
  // then pending_ stays empty, so an unfinished tap is not judged.
  pointer_.Tap(at, [this, pending] {
    pending_ = pending;
    nextActionAt_ = clock_ + ReactionPause();
  });
  return true;
}

bool AutoplayBot::Decide(const Screen& screen) {
  // Result screens come first, then the menu, and the board is what remains. Both the button and
  // its text must be present.
  if (const ScreenElement* next = screen.FindButton("UIBLevelComplete", "NEXT"); next && screen.ShowsText("LEVEL COMPLETE"))
    return TapButton(next);
  if (const ScreenElement* retry = screen.FindButton("UIBRetry", "RETRY"); retry && screen.ShowsText("LEVEL FAILED"))
    return TapButton(retry);
  if (const ScreenElement* start = screen.FindButton("UIBStart", "START")) {
    if (options_.buyUpgrades && !upgradesRefused_) {
      // The cheaper of the two; a tie is a coin toss.
      const ScreenElement* best = nullptr;
      long long bestCost = 0;
      for (const char* name : {"UIBUpgradeDamage", "UIBUpgradeHealth"}) {
        const ScreenElement* b = screen.FindButton(name, "");
        if (!b) continue;
        std::optional<long long> cost;
        for (const std::string& t : b->texts)
          if (t.find("COST") != std::string::npos) cost = ScreenReader::FirstNumber(t);
        if (!cost) continue;
        // The coin is tossed only when the costs are equal, since the conditions before it
        // short-circuit; costs of 50 and 40 pick the second without a draw.
        if (!best || *cost < bestCost || (*cost == bestCost && random_.Chance(0.5))) {
          best = b;
          bestCost = *cost;
        }
      }
      if (best) {
        Pending p;
        p.kind = Pending::Upgrade;
        p.button = best->object;
        // If the chosen upgrade cannot be tapped yet, this returns false instead of falling
        // through to START, so the purchase is tried again first.
        return TapButton(best, p);
      }
    }
    return TapButton(start);
  }
  return PlayBoard(screen);
}

bool AutoplayBot::PlayBoard(const Screen& screen) {
  std::vector<const BoardItem*> ready;
  for (const BoardItem& item : screen.items)
    if (IsSteady(screen.elements[item.element])) ready.push_back(&item);
  if (ready.empty()) return false;
  // Moving items take up slots too, so all items are counted here, not just the steady ones. With
  // no known slot count the board is never taken as full.
  const bool full = screen.boardSlots > 0 && static_cast<int>(screen.items.size()) >= screen.boardSlots;

  // The best pair: the highest level whose picture has not refused a merge.
  const BoardItem* pairA = nullptr;
  const BoardItem* pairB = nullptr;
  // The strict comparison keeps the first pair found among those of equal level.
  for (std::size_t i = 0; i < ready.size(); ++i)
    for (std::size_t j = i + 1; j < ready.size(); ++j)
      if (ready[i]->picture == ready[j]->picture && !unmergeable_.count(ready[i]->picture) &&
          (!pairA || ready[i]->level > pairA->level)) {
        pairA = ready[i];
        pairB = ready[j];
      }
  // Dereferencing the result is valid because an empty list has already returned above.
  const BoardItem* highest = *std::max_element(ready.begin(), ready.end(), [](const BoardItem* a, const BoardItem* b) {
    return a->level < b->level;
  });

  bool cast = true;
  if (pairA) {
    // A strong move in hand is worth playing now; a full board must make room either way.
    if (highest->level >= 3 && highest->level > pairA->level) cast = random_.Chance(0.6);
    else if (full) cast = random_.Chance(0.2);
    else cast = random_.Chance(0.05);
  } else if (!full && highest->level < 3 && clock_ - lastActionAt_ < patience_) {
    // Nothing to merge yet: wait a little for a partner to come before casting a weak move.
    return false;
  }
  // Without a cast area the only move left is a merge, so a pair overrides the draw above.
  if (cast && !screen.castArea) {
    if (!pairA) return false;
    cast = false;
  }
  Pending p;
  const ScreenElement* from = nullptr;
  Engine::Vector2 to;
  if (cast) {
    // Among the highest items, any one.
    std::vector<const BoardItem*> top;
    for (const BoardItem* item : ready)
      if (item->level == highest->level) top.push_back(item);
    const BoardItem* item = top[random_.Index(top.size())];
    from = &screen.elements[item->element];
    const ScreenElement& area = screen.elements[*screen.castArea];
    to = Aim(area, random_, 0.25f);
    if (!ScreenReader::IsFrontMostAt(area, to)) return false;
    p.kind = Pending::Cast;
    p.picture = item->picture;
  } else {
    const bool swap = random_.Chance(0.5);
    from = &screen.elements[(swap ? pairB : pairA)->element];
    const ScreenElement& onto = screen.elements[(swap ? pairA : pairB)->element];
    to = Aim(onto, random_, 0.15f);
    if (!ScreenReader::IsFrontMostAt(onto, to)) return false;
    p.kind = Pending::Merge;
    p.picture = pairA->picture;
  }
  const Engine::Vector2 grab = Aim(*from, random_, 0.15f);
  if (!ScreenReader::IsFrontMostAt(*from, grab)) return false;
  // Counted over all items, moving ones included, because CheckPending counts the same way
  // afterwards.
  p.countBefore = CountOf(screen, p.picture);
  pending_ = {};
  // Only board moves restart the wait for a partner and draw a new patience; taps on buttons leave
  // both as they are.
  pointer_.Drag(grab, to, [this, p] {
    pending_ = p;
    nextActionAt_ = clock_ + ReactionPause();
    lastActionAt_ = clock_;
    patience_ = random_.Range(1.5f, 3.5f);
  });
  return true;
}

void AutoplayBot::Finish() {
  int won = 0;
  for (const LevelResult& r : results_) won += r.won ? 1 : 0;
  Engine::Log::Info("Autoplay: " + std::to_string(results_.size()) + " results (" + std::to_string(won) + " won, " +
                    std::to_string(results_.size() - won) + " lost), " + std::to_string(casts_) + " casts, " +
                    std::to_string(merges_) + " merges, highest item level " + std::to_string(highestItemLevel_) +
                    ", " + std::to_string(upgradesBought_) + " upgrades bought");
}

std::string AutoplayBot::SummaryLine(const LevelResult& r) {
  char buffer[200];
  // The wording must stay in step with the pattern in ParseSummaryLine. Seconds keep two decimals,
  // so 41.204 reads back as 41.2.
  std::snprintf(buffer, sizeof buffer,
                "%s%d %s in %.2f s, %d casts, %d merges, highest item level %d, damage dealt %d, taken %d", kSummaryPrefix,
                r.level, r.won ? "won" : "lost", r.seconds, r.casts, r.merges, r.highestItemLevel, r.damageDealt,
                r.damageTaken);
  return buffer;
}

std::optional<LevelResult> AutoplayBot::ParseSummaryLine(const std::string& line) {
  const auto at = line.find(kSummaryPrefix);
  if (at == std::string::npos) return std::nullopt;
  LevelResult r;
  char result[8] = {};
  // All eight fields must convert. The width in %7s leaves room for the terminator in the 8-byte
  // buffer. The run's closing line from Finish lacks the word "level" after "Autoplay: " and is
  // therefore not taken for a result.
  if (std::sscanf(line.c_str() + at,
                  "Autoplay: level %d %7s in %lf s, %d casts, %d merges, highest item level %d, damage dealt %d, taken %d",
                  &r.level, result, &r.seconds, &r.casts, &r.merges, &r.highestItemLevel, &r.damageDealt,
                  &r.damageTaken) != 8)
    return std::nullopt;
  const std::string outcome = result;
  if (outcome != "won" && outcome != "lost") return std::nullopt;
  r.won = outcome == "won";
  return r;
}

}  // namespace Game::Bot

