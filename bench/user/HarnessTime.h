// The clock, the pause and a process's processor time, for the harnesses that drive the running program.
#ifndef TESSID_BENCH_HARNESS_TIME_H
#define TESSID_BENCH_HARNESS_TIME_H

#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static inline double NowMs(void)
{
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

static inline void SleepMs(int ms)
{
  struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&wait, NULL);
}

// User and system time of a process (its /proc name) in ms; 0 when it is gone. parent, when given, gets its
// parent's process id.
static inline double CpuOf(const char* pid, int* parent)
{
  char path[64], line[1024];
  snprintf(path, sizeof path, "/proc/%s/stat", pid);
  FILE* file = fopen(path, "r");
  if (!file) return 0;
  double ms = 0;
  if (fgets(line, sizeof line, file)) {
    const char* rest = strrchr(line, ')');
    unsigned long utime = 0, stime = 0;
    int ppid = 0;
    // Fields after the name: state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime.
    if (rest && sscanf(rest + 2, "%*c %d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ppid, &utime, &stime) == 3) {
      ms = (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
      if (parent) *parent = ppid;
    }
  }
  fclose(file);
  return ms;
}

static inline double ProcessCpu(int pid)
{
  char name[32];
  snprintf(name, sizeof name, "%d", pid);
  return CpuOf(name, NULL);
}

#endif
