// ProgramRoundResultsPorts: the round results scene's ports as the program answers them, through
// the round's statistics, the match description, the UI and its flow, the sound services, the
// saves, the rewards and the tally. RoundResultsPorts::Get answers this one while no other is
// installed. Where the program keeps no service the scene asks for (the lobby's count of shown
// results, the world's stored state to replay a round from), its port does nothing.
#pragma once

#include "Skurls/Screens/RoundResultsPorts.h"

RoundResultsPorts& GetProgramRoundResultsPorts();
