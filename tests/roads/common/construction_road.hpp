#pragma once
// The main function of a road build whose construction is meant to stop. With no argument it
// runs `application_main` as the start-up does, under the runtime's start routine; with
// "released" it catches the stop itself and prints how many heap blocks the failed construction
// left behind. The build links the counting operator new.

namespace lumi::roads {

int run_construction_road(int argc, char** argv, void (*application_main)());

}  // namespace lumi::roads
