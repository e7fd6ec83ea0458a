#pragma once
// A window resized passes through many sizes, and what was drawn for each
// stays behind: Qt's style caches a button's look per size, and the
// allocator keeps the memory of pictures already let go. Once the window
// has stood at one size for a moment, both go back.
void releaseSizesLeft();
