#pragma once
// Every sound of the game made at once: the program calls it at start, before the first scene,
// so no clip is synthesised in the middle of play. (Reloads are made per length when a weapon is
// built, with the map.)
namespace content::sounds {

// Makes (or finds made) every clip, the recipes spread over `threads` threads (0: one per core, at
// most 8); returns how many clips there are. The threads only compute samples, so it is called
// before the engine runs, and returns when every clip is made.
int GenerateEverySound(int threads = 0);

}  // namespace content::sounds
