/*
 * Builds the "Duty Calls" menu piece as a Signal. One Song is created, six section helpers fill it
 * in beat order, and the result of song.finish is returned. The beat constants mark each section's
 * start, and helpers stop their drums at the next one. The march progression, tune and drum lines
 * are shared by the march and its full reprise.
 */
#include "arrangement.h"
#include "pieces.h"

// "Duty Calls": the menu theme. Dawn over the sea, a horn call, the squadron's march,
// a lyrical second theme, a build, the march in full, and the horn call again to close.
namespace {

// Section lengths in beats are intro 32, march 64, lyric 64, build 32, reprise 64 and coda 32.
constexpr double intro = 0, march = 32, lyric = 96, build = 160, reprise = 192, coda = 256, end = 288;

// Sixteen chords of 4 beats, which fills a 64-beat section exactly, as in the march and the
// reprise.
const char* const marchChanges = "Dm/4 Bb/4 F/4 C/4 Dm/4 Bb/4 C/4 A/4 Dm/4 Bb/4 F/4 C/4 Dm/4 Bb/4 C/4 A/4";
const char* const marchTune =
    "D5/1.5 A4/.5 D5/1 F5/1 F5/1.5 E5/.5 D5/1 Bb4/1 C5/1.5 A4/.5 C5/1 F5/1 E5/2 G5/1 E5/1 "
    "D5/1.5 A4/.5 D5/1 F5/1 G5/1.5 F5/.5 D5/1 Bb4/1 C5/1 E5/1 G5/1 E5/1 C#5/2 E5/1 A4/1 "
    "D5/1.5 A4/.5 D5/1 F5/1 A5/1.5 G5/.5 F5/1 D5/1 C5/1.5 A4/.5 C5/1 F5/1 G5/2 A5/1 G5/1 "
    "F5/1.5 E5/.5 D5/1 A4/1 Bb4/1 D5/1 G5/1 F5/1 E5/1 G5/1 C6/1 Bb5/1 A5/3 -/1";
// Three lines and no tom, so groove skips the tom part through its default empty line.
const Groove marchDrums = {"x.......x.......", "....x..o....x.oo", "x.x.x.x.x.x.x.x."};

void dawn(Song& song) {
    // Four chords of 8 beats cover the 32-beat intro. A bass step of 8 moves the bass once per
    // chord.
    harmony(song, "Dm/8 Bb/8 Gm/8 A/8", intro, 0.45f, 8.0);
    song.play(surf, {{intro, 14, 0, 0.5f}, {intro + 12, 14, 0, 0.4f}}, 0.5f);
    song.play(surf, {{intro + 6, 12, 0, 0.4f}, {intro + 20, 12, 0, 0.3f}}, 0.5f);
    song.play(timpani, roll(55.0, intro + 12, 4, 0.125, 0.05f, 0.5f), 0.5f);
    song.play(timpani, roll(55.0, intro + 28, 4, 0.125, 0.05f, 0.7f), 0.5f);
    // The horn call enters halfway through the intro, at beat 16.
    tune(song, brass, "G4/1.5 Bb4/.5 D5/1 G5/1 F5/3 D5/1 E5/1.5 C#5/.5 A4/1 E5/1 E5/4", intro + 16, 0.4f);
}

void squadronMarch(Song& song) {
    harmony(song, marchChanges, march, 0.5f, 1.0);
    tune(song, brass, marchTune, march, 0.5f);
    // March drums run from beat 32 to 96.
    groove(song, marchDrums, march, lyric, 1.0f);
    song.play(cymbal, {{march, 1, 0, 1.0f}}, 0.15f);
}

void lyricTheme(Song& song) {
    const char* changes = "F/4 C/4 Dm/4 Bb/4 F/4 C/4 Bb/4 C/4 Gm/4 Dm/4 Bb/4 F/4 Gm/4 Bb/4 C/4 A/4";
    // Sixteen four-beat chords again fill the 64-beat lyric section.
    harmony(song, changes, lyric, 0.4f, 2.0);
    song.play(pluck, arpeggio(progression(changes, 3, lyric), 0.5, 0.6f), 0.22f);
    tune(song, flute,
         "A5/3 G5/1 G5/2 E5/2 F5/3 A5/1 D5/4 C5/1 F5/1 A5/1 C6/1 C6/2 G5/2 Bb5/1.5 A5/.5 G5/1 F5/1 E5/3 -/1 "
         "Bb5/2 A5/1 G5/1 F5/3 A5/1 D6/2 C6/1 Bb5/1 A5/4 G5/1.5 A5/.5 Bb5/1 D6/1 F6/2 D6/2 E6/2 C6/1 G5/1 "
         "E5/2 C#5/2",
         lyric, 0.42f);
    groove(song, {"x.........x.....", "", "..x...x...x...x."}, lyric, build, 0.7f);
}

void gatheringStorm(Song& song) {
    // Eight four-beat chords fill the 32-beat build.
    harmony(song, "Bb/4 C/4 Dm/4 Dm/4 Bb/4 C/4 A/4 A/4", build, 0.55f, 0.5);
    tune(song, brass,
         "D5/1.5 A4/.5 D5/1 F5/1 E5/1.5 C5/.5 E5/1 G5/1 F5/1.5 D5/.5 F5/1 A5/1 A5/4 "
         "D6/1.5 Bb5/.5 F5/1 D5/1 E5/1.5 C5/.5 G5/1 E5/1 C#5/1 E5/1 A5/1 C#6/1 E6/2 -/2",
         build, 0.45f);
    // The tom groove runs from beat 160 to 184, and the roll-in groove plays from 184 to 192
    // alongside the timpani roll.
    groove(song, {"x...x...x...x...", "", "x.x.x.x.x.x.x.x.", "x...x...x..x.x.."}, build, reprise - 8, 0.9f);
    groove(song, {"x...x...x...x...", "xoxoxoxoxoxoxoxo", "", "x...x...x.x.xxxx"}, reprise - 8, reprise,
           1.0f);
    song.play(timpani, roll(55.0, reprise - 8, 8, 0.125, 0.1f, 0.8f), 0.5f);
}

void fullMarch(Song& song) {
    harmony(song, marchChanges, reprise, 0.6f, 0.5);
    tune(song, brass, marchTune, reprise, 0.55f);
    // The flute doubles the march an octave above, quieter than the brass.
    song.play(flute, octaveShifted(melody(marchTune, reprise), 1), 0.22f);
    song.play(bell, arpeggio(progression(marchChanges, 3, reprise), 1.0, 0.5f), 0.18f);
    groove(song, marchDrums, reprise, coda, 1.1f);
    // Cymbal crashes at beats 192 and 224.
    song.play(cymbal, {{reprise, 1, 0, 1.0f}, {reprise + 32, 1, 0, 0.8f}}, 0.18f);
}

void farewell(Song& song) {
    harmony(song, "Dm/4 C/4 Bb/4 A/4 Dm/4 Bb/4 A/4 Dm/6", coda, 0.4f, 4.0);
    tune(song, brass,
         "A4/1.5 D5/.5 E5/1 F5/1 E5/4 D5/1.5 F5/.5 Bb5/2 E5/2 C#5/2 "
         "D5/1.5 F5/.5 A5/2 G5/1 F5/1 D5/2 E5/2 C#5/2 D5/6",
         coda, 0.4f);
    song.play(surf, {{coda + 8, 16, 0, 0.35f}, {coda + 20, 14, 0, 0.3f}}, 0.5f);
    // A timpani roll over the last 4 beats, 284 to 288.
    song.play(timpani, roll(73.42, end - 4, 4, 0.125, 0.5f, 0.05f), 0.45f);
}

}  // namespace

Signal dutyCalls() {
    // Unlike battleStations, this Song is given a fourth argument, 4.0.
    Song song(96.0, end, false, 4.0);
    dawn(song);
    squadronMarch(song);
    lyricTheme(song);
    gatheringStorm(song);
    fullMarch(song);
    farewell(song);
    return song.finish(1.6, 0.35f);
}
