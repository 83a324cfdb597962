// Makes the system semaphores that engine code creates fail to be made, for the failure paths
// of the engine's semaphore. Every creation fails between Arm and Disarm.
#pragma once

void ArmSemaphoreCreateFailures();
void DisarmSemaphoreCreateFailures();
