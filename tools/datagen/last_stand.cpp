/*
 * Builds the looping "Last Stand" track as five 32-beat sections on one Song at 120 beats per
 * minute. Each section function writes harmony, a tune, drums and accents into its own span
 * between the beat marks below. lastStand calls them in time order, then finish adds reverb with
 * room size 1.6 and wet level 0.3.
 */
#include "arrangement.h"
#include "pieces.h"

// "Last Stand": the final defence. Drums and a low ostinato, the defiant brass tune, a
// flute's plea, the tune again with everything, and a climb that turns back to the top.
namespace {

// Section starts in beats. At 120 beats per minute, a 32-beat section lasts 16 seconds and the
// whole 160 beats last 80 seconds.
constexpr double muster = 0, defiance = 32, plea = 64, rally = 96, climb = 128, end = 160;

// Eight chords of four beats each fill exactly one 32-beat section.
const char* const standChanges = "Cm/4 Ab/4 Eb/4 Bb/4 Cm/4 Ab/4 Fm/4 G/4";
// The note lengths add up to 16 beats per line and 32 in all, so the tune spans one section.
const char* const standTune =
    "G5/2 Eb5/1 C5/1 C5/2 Eb5/1 Ab5/1 G5/3 Bb5/1 F5/2 D5/2 "
    "G5/2 Eb5/1 G5/1 Ab5/2 C6/1 Ab5/1 F5/2 Ab5/1 C6/1 B5/2 D6/1 B5/1";
const Groove march = {"x.......x.x.....", "....x.......x...", "x...x...x...x...", "........x.....o."};

void mustering(Song& song) {
    harmony(song, standChanges, muster, 0.45f, 1.0);
    song.play(pluck, arpeggio(progression(standChanges, 3, muster), 0.5, 0.6f), 0.22f);
    // The same patterns as march, but with the second one left empty.
    groove(song, {"x.......x.x.....", "", "x...x...x...x...", "........x.....o."}, muster, defiance, 0.9f);
    // A 4-beat roll at a quarter-beat per stroke gives 4 / 0.125 = 32 strokes, rising from 0.1 to
    // 0.6 over beats 28 to 32, into the tune's entry.
    song.play(timpani, roll(98.0, defiance - 4, 4, 0.125, 0.1f, 0.6f), 0.45f);
}

void defiantTune(Song& song) {
    harmony(song, standChanges, defiance, 0.5f, 1.0);
    // Shifting down one octave halves every frequency, so the written G5 sounds as G4.
    song.play(brass, octaveShifted(melody(standTune, defiance), -1), 0.5f);
    groove(song, march, defiance, plea, 1.0f);
    // A single note at beat 32, one beat long, with frequency 0 and velocity 0.8.
    song.play(cymbal, {{defiance, 1, 0, 0.8f}}, 0.15f);
}

void flutePlea(Song& song) {
    const char* changes = "Ab/4 Bb/4 Gm/4 Cm/4 Ab/4 Bb/4 G/4 G/4";
    harmony(song, changes, plea, 0.5f, 0.5);
    tune(song, flute,
         "C6/2 Bb5/1 Ab5/1 D6/2 Bb5/2 D6/1.5 C6/.5 Bb5/1 G5/1 G5/3 -/1 Eb6/2 C6/1 Ab5/1 F5/2 D6/2 D6/1 B5/1 "
         "G5/1 "
         "F5/1 D5/2 B4/2",
         plea, 0.45f);
    song.play(bell, arpeggio(progression(changes, 3, plea), 1.0, 0.5f), 0.15f);
    groove(song, {"x.......x.......", "............x...", "..x...x...x...x."}, plea, rally, 0.9f);
}

void rallying(Song& song) {
    harmony(song, standChanges, rally, 0.6f, 0.5);
    song.play(brass, octaveShifted(melody(standTune, rally), -1), 0.5f);
    // The flute plays the tune as written, one octave above the brass doubling it.
    tune(song, flute, standTune, rally, 0.25f);
    groove(song, march, rally, climb, 1.1f);
    song.play(cymbal, {{rally, 1, 0, 1.0f}}, 0.18f);
}

void climbing(Song& song) {
    const char* changes = "Fm/4 Cm/4 Ab/4 G/4 Fm/4 Ab/4 G/4 G/4";
    harmony(song, changes, climb, 0.5f, 0.5);
    tune(song, flute, "C6/4 Eb6/4 C6/4 B5/4 Ab5/4 C6/4 D6/4 B5/2 G5/2", climb, 0.35f);
    song.play(pluck, arpeggio(progression(changes, 3, climb), 0.25, 0.6f), 0.2f);
    groove(song, {"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "x.......x...x.x."}, climb,
           end - 8, 1.0f);
    groove(song, {"x...x...x...x...", "xoxoxoxoxxxxxxxx", "", "x.x.x.x.xxxxxxxx"}, end - 8, end, 1.0f);
    // 8 beats / 0.125 gives 64 strokes, from 0.1 up to 0.7, ending at beat 160 where the loop
    // returns to the start.
    song.play(timpani, roll(98.0, end - 8, 8, 0.125, 0.1f, 0.7f), 0.45f);
}

}  // namespace

Signal lastStand() {
    // Passing true makes the song loop, so Song adds no reverb tail to its 160-beat length.
    Song song(120.0, end, true);
    mustering(song);
    defiantTune(song);
    flutePlea(song);
    rallying(song);
    climbing(song);
    return song.finish(1.6, 0.3f);
}
