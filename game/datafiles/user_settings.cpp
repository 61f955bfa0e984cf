#include "game/datafiles/user_settings.h"

UserSettings userSettings;
