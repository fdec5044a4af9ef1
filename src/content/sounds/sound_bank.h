#pragma once
// Every sound of the game made at once: the program calls it at start, before the first scene,
// so no clip is synthesised in the middle of play. (Reloads are made per length when a weapon is
// built, with the map.)
namespace content::sounds {

// Makes (or finds made) every clip; returns how many there are.
int GenerateEverySound();

}  // namespace content::sounds
