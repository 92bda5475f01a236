#pragma once
// What a program tells the user while the gateway leaves its questions unanswered on a
// connection that stays up: the tablet's status box and the configuration program's window
// say it alike.

inline constexpr char kNotAnsweringText[] = "The system is not answering";
