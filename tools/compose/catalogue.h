// The fourteen tracks of the music disk: the composer writes them, the resource script names them and
// the content tests check them against this one table.
#pragma once

namespace compose {

struct TrackInfo {
  const char* file;  // under app/resources/music/
  const char* title;
  const char* author;
  bool mod;  // a 4-channel ProTracker module; all others are XM
  int orders;
  int channels;
};

inline constexpr int kMusicResourceId = 146;
inline constexpr int kAuthorStringId = 1500;
inline constexpr int kTitleStringId = 1600;

inline constexpr TrackInfo kTracks[] = {
    {"00_neon_harbour.xm", "Neon Harbour", "Vektor Mink", false, 15, 24},
    {"01_glasswing_ascent.xm", "Glasswing Ascent", "Orbiteer", false, 20, 18},
    {"02_sprite_parade.mod", "Sprite Parade", "Bitlurk", true, 35, 4},
    {"03_tidepool_lanterns.xm", "Tidepool Lanterns", "Mossfield", false, 4, 4},
    {"04_velcro_groove.xm", "Velcro Groove", "Slapdash", false, 6, 12},
    {"05_letters_never_sent.xm", "Letters Never Sent", "Lumen^QMZ", false, 3, 10},
    {"06_concrete_run.xm", "Concrete Run", "Rotorhead", false, 13, 16},
    {"07_tin_gull_march.xm", "March of the Tin Gulls", "Brassnik", false, 8, 6},
    {"08_nightshift_circuit.xm", "Nightshift Circuit", "Kilowatt Kid", false, 11, 12},
    {"09_pixel_picnic.xm", "Pixel Picnic", "Chiplet", false, 7, 12},
    {"10_veranda_bossa.xm", "Veranda Bossa", "Marimbo", false, 57, 8},
    {"11_frost_citadel.xm", "Frost Citadel", "Kapellmeister K", false, 18, 18},
    {"12_dusty_boots.xm", "Dusty Boots Shuffle", "Gravel Jones", false, 6, 6},
    {"13_last_train_dub.xm", "Last Train Dub", "Echo Parker", false, 35, 10},
};

inline constexpr int kTrackCount = sizeof(kTracks) / sizeof(kTracks[0]);

}  // namespace compose
