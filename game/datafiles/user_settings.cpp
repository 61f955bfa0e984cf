/*
 * Holds the one program-wide settings object and derives the six key display names from the key
 * codes; refreshKeyNames must run after any change to the codes.
 */
#include "game/datafiles/user_settings.h"

#include "game/key_names.h"

UserSettings userSettings;

void refreshKeyNames() {
    userSettings.leftKeyName = keyName(userSettings.leftKey);
    userSettings.rightKeyName = keyName(userSettings.rightKey);
    userSettings.accelerateKeyName = keyName(userSettings.accelerateKey);
    userSettings.decelerateKeyName = keyName(userSettings.decelerateKey);
    userSettings.primaryFireKeyName = keyName(userSettings.primaryFireKey);
    userSettings.secondaryFireKeyName = keyName(userSettings.secondaryFireKey);
}
