/*
 * Builds the "Battle Stations" piece as a Signal. One Song is created, six section helpers write
 * their stretches of beats into it in order, and the result of song.finish is returned. Each
 * helper is bounded by the beat constants: it starts at its own section and stops its drums at the
 * next one. The riff's progression, groove and tune text are shared by the sections that return to
 * the attack.
 */
#include "arrangement.h"
#include "pieces.h"

// "Battle Stations": combat. A driving riff, the attack tune on brass, a soaring flute
// theme, a half-time breath, the attack in full, and the riff turning back to the top.
namespace {

// Six sections of 32 beats each, ending at beat 192.
constexpr double riff = 0, attack = 32, soar = 64, breath = 96, assault = 128, turn = 160, end = 192;

// Eight chords of 4 beats, which fills exactly one 32-beat section.
const char* const attackChanges = "Em/4 C/4 D/4 B/4 Em/4 C/4 Am/4 B/4";
const char* const attackTune =
    "E5/.5 E5/.5 G5/.5 E5/.5 B5/1 A5/.5 G5/.5 E5/.5 E5/.5 G5/.5 E5/.5 C6/1 B5/.5 G5/.5 "
    "F#5/.5 F#5/.5 A5/.5 F#5/.5 D6/1 C6/.5 A5/.5 B5/2 D#5/1 F#5/1 "
    "E5/.5 E5/.5 G5/.5 E5/.5 B5/1 A5/.5 G5/.5 E5/.5 E5/.5 G5/.5 E5/.5 C6/1 B5/.5 G5/.5 "
    "A5/.5 A5/.5 C6/.5 A5/.5 E6/1 D6/.5 C6/.5 B5/1.5 A5/.5 G5/1 F#5/1";
// Sixteen characters per line, one bar of sixteenths.
const Groove drive = {"x.....x.x...x...", "....x.......x...", "xoxoxoxoxoxoxoxo"};
// Used only as a lead-in: the last 8 beats before the assault and the last 4 before the end.
const Groove rollIn = {"x...x...x...x...", "xoxoxoxoxxxxxxxx", "", "x.x.x.x.xxxxxxxx"};

void engines(Song& song) {
    harmony(song, attackChanges, riff, 0.45f, 0.5);
    song.play(pluck, arpeggio(progression(attackChanges, 3, riff), 0.5, 0.6f), 0.25f);
    groove(song, drive, riff, attack, 0.9f);
}

void attackRun(Song& song) {
    harmony(song, attackChanges, attack, 0.5f, 0.5);
    // The brass plays the attack tune an octave below where it is written.
    song.play(brass, octaveShifted(melody(attackTune, attack), -1), 0.5f);
    groove(song, drive, attack, soar, 1.0f);
}

void soaring(Song& song) {
    const char* changes = "C/4 D/4 Em/4 Em/4 C/4 D/4 B/4 B/4";
    harmony(song, changes, soar, 0.55f, 0.5);
    tune(song, flute,
         "E5/2 G5/2 A5/3 F#5/.5 A5/.5 B5/4 E6/2 D6/1 B5/1 C6/2 G5/2 F#5/1 A5/1 D6/2 D#6/4 F#5/2 B5/2", soar,
         0.45f);
    song.play(bell, arpeggio(progression(changes, 3, soar), 1.0, 0.5f), 0.15f);
    groove(song, {"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x."}, soar, breath, 1.0f);
    song.play(cymbal, {{soar, 1, 0, 0.8f}}, 0.15f);
}

void halfTime(Song& song) {
    harmony(song, "Am/4 Em/4 Am/4 B/4 Am/4 Em/4 C/4 B/4", breath, 0.4f, 2.0);
    tune(song, brass, "A4/2 C5/2 B4/4 A4/1 C5/1 E5/2 F#5/2 D#5/2 A4/2 C5/2 B4/2 G4/2 C5/1 E5/1 G5/2 F#5/4",
         breath, 0.45f);
    // The half-time groove runs from beat 96 to 120, and the roll-in covers beats 120 to 128.
    groove(song, {"x...............", "........x.......", "", "x.....x.....x..."}, breath, assault - 8, 0.9f);
    groove(song, rollIn, assault - 8, assault, 0.9f);
    // A timpani roll over the same 8 beats as the roll-in.
    song.play(timpani, roll(82.41, assault - 8, 8, 0.125, 0.1f, 0.7f), 0.45f);
}

void fullAssault(Song& song) {
    harmony(song, attackChanges, assault, 0.6f, 0.5);
    song.play(brass, octaveShifted(melody(attackTune, assault), -1), 0.5f);
    // The flute doubles the tune at its written pitch, over the brass an octave lower.
    tune(song, flute, attackTune, assault, 0.25f);
    groove(song, drive, assault, turn, 1.1f);
    // Cymbal crashes at beats 128 and 144.
    song.play(cymbal, {{assault, 1, 0, 1.0f}, {assault + 16, 1, 0, 0.7f}}, 0.18f);
}

void turnBack(Song& song) {
    harmony(song, attackChanges, turn, 0.5f, 0.5);
    song.play(pluck, arpeggio(progression(attackChanges, 3, turn), 0.25, 0.6f), 0.2f);
    tune(song, flute, "B5/4 C6/4 A5/4 B5/4 G5/4 E5/4 C6/4 B5/4", turn, 0.35f);
    // The drive runs to beat 188, and the roll-in fills beats 188 to 192.
    groove(song, drive, turn, end - 4, 1.0f);
    groove(song, rollIn, end - 4, end, 1.0f);
}

}  // namespace

Signal battleStations() {
    Song song(144.0, end, true);
    engines(song);
    attackRun(song);
    soaring(song);
    halfTime(song);
    fullAssault(song);
    turnBack(song);
    return song.finish(1.1, 0.25f);
}
