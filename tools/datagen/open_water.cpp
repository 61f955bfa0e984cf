/*
 * Builds the looping "Open Water" track as four 32-beat sections on one Song at 108 beats per
 * minute. Each function fills its own span with harmony, tunes, drums and surf. openWater calls
 * them in time order and finishes with reverb at room size 1.5 and wet level 0.35.
 */
#include "arrangement.h"
#include "pieces.h"

// "Open Water": the patrol. A watchful tune over a rolling arpeggio, a brass answer, a
// quiet stretch of bells over the swell, and the tune again with a horn line beneath it.
// It loops: the last bar's dominant leads back into the first.
namespace {

// At 108 beats per minute, a 32-beat section lasts about 17.8 seconds and the whole 128 beats
// about 71.1 seconds.
constexpr double watch = 0, answer = 32, calm = 64, returning = 96, end = 128;

const char* const watchChanges = "Am/4 F/4 C/4 G/4 Am/4 F/4 Dm/4 E/4";
// The lengths total 32 beats, one section. The tune ends on G#4 over the closing E chord.
const char* const watchTune =
    "E5/2 C5/1 A4/1 A4/2 C5/1 F5/1 E5/3 D5/1 D5/2 B4/1 G4/1 C5/2 E5/1 A5/1 A5/2 G5/1 F5/1 F5/2 E5/1 D5/1 "
    "E5/2 G#4/2";
const Groove drift = {"x.......x.......", "", "..x...x...x...xo"};
const Groove under = {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x."};

void lookout(Song& song) {
    harmony(song, watchChanges, watch, 0.4f, 2.0);
    song.play(pluck, arpeggio(progression(watchChanges, 3, watch), 0.5, 0.6f), 0.25f);
    tune(song, flute, watchTune, watch, 0.45f);
    groove(song, drift, watch, answer, 0.8f);
    // One surf swell, 16 beats long, starting with the section and filling its first half.
    song.play(surf, {{watch, 16, 0, 0.4f}}, 0.45f);
}

void brassAnswer(Song& song) {
    const char* changes = "F/4 G/4 Em/4 Am/4 F/4 G/4 E/4 E/4";
    harmony(song, changes, answer, 0.45f, 1.0);
    song.play(pluck, arpeggio(progression(changes, 3, answer), 0.5, 0.6f), 0.22f);
    // Each line of this answer totals 16 beats, counting the one-beat rest "-/1".
    tune(song, brass,
         "A4/1.5 G4/.5 F4/1 C4/1 B3/1.5 D4/.5 G4/2 G4/1.5 E4/.5 B3/1 E4/1 C4/3 -/1 "
         "A4/1.5 G4/.5 F4/1 A4/1 B4/2 D4/2 E4/1 G#4/1 B4/1 E5/1 D5/2 B4/2",
         answer, 0.5f);
    groove(song, under, answer, calm, 0.9f);
}

void calmWater(Song& song) {
    harmony(song, "Dm/4 Am/4 Bb/4 F/4 Dm/4 Am/4 Bb/4 E/4", calm, 0.35f, 4.0);
    // The bell line totals 32 beats and ends on a four-beat B5 over the closing E chord.
    tune(song, bell, "D5/2 F5/2 E5/2 C5/2 D5/1 F5/1 Bb5/2 A5/4 F5/2 A5/2 C6/2 E5/2 D5/1 F5/1 Bb5/1 D6/1 B5/4",
         calm, 0.4f);
    groove(song, {"x...............", "", "..x...x...x...x."}, calm, returning - 4, 0.6f);
    // A sparse pattern runs until beat 92, then a busier 4-beat fill leads into the return at beat
    // 96.
    groove(song, {"x.......x...x...", "........x.x.xoxo", "x.x.x.x.x.x.x.x."}, returning - 4, returning,
           0.8f);
    // Two overlapping swells play over beats 64 to 84 and 78 to 96, so the second ends right at
    // the return.
    song.play(surf, {{calm, 20, 0, 0.45f}, {calm + 14, 18, 0, 0.35f}}, 0.45f);
}

void watchAgain(Song& song) {
    harmony(song, watchChanges, returning, 0.5f, 1.0);
    song.play(pluck, arpeggio(progression(watchChanges, 3, returning), 0.5, 0.6f), 0.22f);
    tune(song, flute, watchTune, returning, 0.45f);
    // Eight four-beat notes, one under each chord of watchChanges.
    tune(song, brass, "C4/4 C4/4 G4/4 B3/4 C4/4 A3/4 A3/4 B3/4", returning, 0.35f);
    groove(song, under, returning, end, 1.0f);
    song.play(cymbal, {{returning, 1, 0, 0.8f}}, 0.12f);
}

}  // namespace

Signal openWater() {
    Song song(108.0, end, true);
    lookout(song);
    brassAnswer(song);
    calmWater(song);
    watchAgain(song);
    return song.finish(1.5, 0.35f);
}
