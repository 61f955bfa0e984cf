#pragma once

#include <memory>
#include <string>
#include <vector>

class ReadStream;

// What every ship of one kind shares, read once at start-up from a ship-type file
// (".sfo") and never changed afterwards.
class shipinfo {
public:
    // Reads every entry of the folder whose name contains `extension` anywhere (so
    // "a.sfo.bak" counts and "a.SFO" does not), in listing order, into a fresh
    // shipInfos. An entry that cannot be read whole as a file is skipped with a line on
    // stderr that names it and tells why.
    static void LoadAll(const std::string& folder, const std::string& extension);
    // The first loaded type with exactly that name; null when there is none.
    static std::shared_ptr<shipinfo> Find(const std::string& name);
    // "shipInfo shipInfos contents:", then every name in load order.
    static void PrintAll();
    // Reads the 38 lines of one type from the start of the stream (lines past its end
    // read as empty text or 0) and appends the type to shipInfos.
    static std::shared_ptr<shipinfo> Load(ReadStream& stream);

    std::string name;
    std::string graphic;     // hull image in shipGraphics
    int hasEngineImage = 0;  // 1 when shipGraphics held graphic + "_engine" at load
    int tintRed = 0;
    int tintGreen = 0;
    int tintBlue = 0;
    int radius = 0;  // collision radius, pixels
    int mass = 0;
    int minSpeed = 0;  // pixels per second
    int maxSpeed = 0;
    int acceleration = 0;  // pixels per second per second
    int maxTurnRate = 0;   // degrees per second
    int turnAcceleration = 0;
    int maxHealth = 0;
    std::string primaryWeapon;
    std::string secondaryWeapon;
    std::string deathSound;        // in soundEffects
    int playerSelectable = 0;      // 1: offered as the player's ship on the random mission screen
    int faction = 0;               // 1 Human, 2 Tel-Rith, 3 Pirate
    int randomWeight = 0;          // share in the random mission pools; 0 or less never drawn
    int spare = 0;                 // read and kept; nothing uses it
    int damageThreshold = 0;       // below this health the damage effect shows
    int heavyDamageThreshold = 0;  // below this the heavy damage effect shows instead
    std::string damageEffect;
    std::string heavyDamageEffect;
    std::string deathEffect;
};

// Every ship type in load order, for the whole run.
extern std::vector<std::shared_ptr<shipinfo>> shipInfos;
