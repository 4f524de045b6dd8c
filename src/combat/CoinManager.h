#pragma once

#include <string>
#include <vector>

#include "core/SingletonMonobehaviour.h"
#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

/// The player's coin balance, kept across runs in the preference store and shown on any number of texts, and
/// the game's two short-number formatters. Both cut a number down to the last digit they show (12 399
/// is 12.3K), so a balance never reads as more than it is.
class CoinManager : public SingletonMonobehaviour<CoinManager> {
  public:
    /// The balance in memory, loaded before the first frame and on every AddCoins.
    float coins = 0;
    /// Every text that shows the balance.
    std::vector<engine::Ref<engine::Text>> coinsText;

    /// Reloads the balance from the store, adds `add` and stores the sum. A NaN amount changes nothing; a sum
    /// that is no finite number is not stored.
    void AddCoins(float add);

    /// The short form of a balance.
    static std::string DisplayCoins(float number);
    /// The short form of a price: from 10 billion up it shows fewer decimals than the balance.
    static std::string DisplayPrice(float number);

    static void Reflect(engine::TypeBuilder<CoinManager>& type);

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    /// The stored balance; a stored infinity reads as NaN, since no balance can be shown or added to from it.
    float StoredCoins();
};
